/*
 * Reads what the terminal is from environment strings. TERM is lower-cased and tried against each
 * family's space-separated patterns in the families table's order; the first match wins, and the
 * unknown row's empty pattern list never matches, so unknown comes only when nothing else does.
 * $TMUX and $STY then decide whether tmux's own TERM replaces it. The locale, NO_COLOR,
 * TERM_PROGRAM and the SSH variables each answer one yes-or-no question, with null and empty
 * values counted as not set.
 */
#include "terminal/environment.h"

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <string>

namespace term {
namespace {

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
  // "vt220-8bit" gives "vt220"; with no dash find gives npos and substr keeps the whole name.
  const std::string_view model = t.substr(0, t.find('-'));
  return std::find(std::begin(models), std::end(models), model) != std::end(models);
}

// Whether lower-case `t` is one of the space-separated `patterns`, where a
// trailing * stands for any ending.
bool matches(std::string_view t, std::string_view patterns) {
  while (!patterns.empty()) {
    const std::size_t space = patterns.find(' ');
    const std::string_view p = patterns.substr(0, space);
    // The last pattern has no space after it; npos + 1 would wrap to 0 and never shorten the list,
    // so the whole rest is dropped instead.
    patterns.remove_prefix(space == std::string_view::npos ? patterns.size() : space + 1);
    // "st-*" matches "st-256color" by prefix, while "st" matches only itself, so "stterm" matches
    // neither.
    if (p.ends_with('*') ? t.starts_with(p.substr(0, p.size() - 1)) : t == p) return true;
  }
  return false;
}

// Whether an environment variable's value counts as set: null or empty does not.
bool set(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

Family family_from_term(std::string_view term) {
  const std::string t = lower(term);
  for (int i = 0; i < family_count; ++i) {
    const FamilyTraits& f = traits_of(static_cast<Family>(i));
    if (matches(t, f.term)) return f.family;
  }
  return Family::unknown;
}

Family family_from_environment(std::string_view term, const char* tmux, const char* sty) {
  const Family named = family_from_term(term);
  // TERM=xterm with $TMUX set gives the row "tmux" matches: its tmux* pattern sits in the xterm
  // row.
  if (!set(tmux) || (named == Family::screen && set(sty))) return named;
  return family_from_term("tmux");
}

bool utf8_locale(const char* lc_all, const char* lc_ctype, const char* lang) {
  for (const char* v : {lc_all, lc_ctype, lang}) {
    // The first variable with a value decides alone: LC_ALL=C with LANG=en_US.UTF-8 gives false.
    if (v == nullptr || *v == '\0') continue;
    const std::string name = lower(v);
    return name.find("utf-8") != std::string::npos || name.find("utf8") != std::string::npos;
  }
  return false;
}

bool utf8_locale() { return utf8_locale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")); }

bool lacks_cursor_addressing(std::string_view term) {
  return matches(lower(term), "dumb dumb-* glasstty lpr printer tty33 tty35 tty37 tty43 hardcopy");
}

bool monochrome(std::string_view term, const char* no_color) {
  if (no_color != nullptr && *no_color != '\0') return true;
  const std::string t = lower(term);
  // Lower-casing first lets "VT100" and "XTERM-MONO" count as well.
  return colourless_model(t) || t.ends_with("-m") || t.ends_with("-mono");
}

bool mintty_named(const char* term_program, const char* tmux, const char* sty) {
  // The comparison is on the lower-cased value, so "MinTTY" counts too.
  return term_program != nullptr && lower(term_program) == "mintty" && !set(tmux) && !set(sty);
}

bool ssh_session(const char* connection, const char* tty) {
  for (const char* v : {connection, tty}) {
    if (v != nullptr && *v != '\0') return true;
  }
  return false;
}

}  // namespace term
