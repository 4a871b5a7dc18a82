/*
 * Maps a TERM value to a terminal family by lowercased prefix tests, tells from the locale
 * variables whether UTF-8 is in use, builds the renderer's Profile for a family, and decides
 * whether to draw without colours. The functions keep no state; the family and UTF-8 answer are
 * what profile_for takes.
 */
#include "terminal/family.h"

#include <algorithm>
#include <initializer_list>
#include <cctype>
#include <string>

namespace term {
namespace {

bool starts_with_any(std::string_view s, std::initializer_list<std::string_view> prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view p) { return s.starts_with(p); });
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Video terminals without colours, by the model name TERM starts with; what
// follows a dash only names a mode ("vt100-am", "vt220-8bit").
bool colourless_model(std::string_view t) {
  static constexpr std::string_view models[] = {"vt52",  "vt100", "vt101", "vt102", "vt131", "vt132", "vt200",
                                                "vt220", "vt300", "vt320", "vt400", "vt420", "vt510", "vt520"};
  // With no dash, find gives npos and substr keeps the whole name; "vt220-8bit" compares as
  // "vt220", while "vt1000" matches nothing.
  const std::string_view model = t.substr(0, t.find('-'));
  return std::find(std::begin(models), std::end(models), model) != std::end(models);
}

}  // namespace

Family family_from_term(std::string_view term) {
  const std::string t = lower(term);
  if (t == "linux" || t.starts_with("linux-")) return Family::linux_console;
  // Screen is tested before the xterm list, so "screen.xterm-256color" is screen.
  if (t == "screen" || starts_with_any(t, {"screen-", "screen."})) return Family::screen;
  if (starts_with_any(t, {"syncterm", "ansi", "pcansi"})) return Family::bbs;
  if (starts_with_any(t, {"xterm", "tmux", "rxvt", "putty", "vte", "gnome", "konsole", "alacritty",
                          "kitty", "foot", "st-", "wezterm", "iterm", "mintty", "contour"}) ||
      t == "st")
    return Family::xterm;
  return Family::unknown;
}

bool utf8_locale(const char* lc_all, const char* lc_ctype, const char* lang) {
  for (const char* v : {lc_all, lc_ctype, lang}) {
    if (v == nullptr || *v == '\0') continue;
    const std::string name = lower(v);
    // Only the first non-empty variable decides: LC_ALL="C" with LANG="en_US.UTF-8" gives false.
    return name.find("utf-8") != std::string::npos || name.find("utf8") != std::string::npos;
  }
  return false;
}

Profile profile_for(Family family, bool utf8) {
  Profile p;
  p.glyphs = utf8 ? GlyphSet::utf8 : GlyphSet::ascii;
  switch (family) {
    case Family::xterm:
      p.bright = Bright::aixterm;
      p.sgr22 = true;
      p.alt_screen = true;
      break;
    case Family::screen:
      p.sgr22 = true;
      p.alt_screen = true;
      break;
    case Family::linux_console:
      p.sgr22 = true;
      break;
    case Family::bbs:
      // BBS draws code page 437 whatever the locale says.
      p.glyphs = GlyphSet::cp437;
      p.cha = false;
      break;
    case Family::unknown:
      p.cha = false;
      break;
  }
  return p;
}

bool monochrome(std::string_view term, const char* no_color) {
  if (no_color != nullptr && *no_color != '\0') return true;
  const std::string t = lower(term);
  // "xterm-mono" and "vt100-am" both give true.
  return colourless_model(t) || t.ends_with("-m") || t.ends_with("-mono");
}

}  // namespace term
