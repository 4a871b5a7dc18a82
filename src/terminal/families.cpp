#include "terminal/families.h"

#include <iterator>

#include "console/key_codes.h"

namespace term {
namespace {

namespace k = con::keys;

constexpr std::span<const KeyEntry> none;

// BBS terminals put F5-F10 on bytes that are keypad keys elsewhere.
constexpr KeyEntry bbs_ss3_keys[] = {
    {'t', ext(k::f5)}, {'u', ext(k::f6)}, {'v', ext(k::f7)},
    {'l', ext(k::f8)}, {'w', ext(k::f9)}, {'x', ext(k::f10)},
};

constexpr FamilyTraits families[] = {
    {.family = Family::xterm,
     .term = "xterm* tmux* rxvt* putty* vte* gnome* konsole* alacritty* kitty* foot* st st-* wezterm* iterm* "
             "mintty* contour*",
     .charset = Charset::locale,
     .bright = Bright::aixterm,
     .sgr22 = true,
     .cha = true,
     .alt_screen = true,
     .del = DelByte::backspace,
     .ss3_keys = none},
    {.family = Family::linux_console,
     .term = "linux linux-*",
     .charset = Charset::locale,
     .bright = Bright::bold,
     .sgr22 = true,
     .cha = true,
     .alt_screen = false,
     .del = DelByte::backspace,
     .ss3_keys = none},
    {.family = Family::screen,
     .term = "screen screen-* screen.*",
     .charset = Charset::locale,
     .bright = Bright::bold,
     .sgr22 = true,
     .cha = true,
     .alt_screen = true,
     .del = DelByte::backspace,
     .ss3_keys = none},
    // DEL is their Delete key; Backspace sends BS.
    {.family = Family::bbs,
     .term = "syncterm* ansi* pcansi*",
     .charset = Charset::cp437,
     .bright = Bright::bold,
     .sgr22 = false,
     .cha = false,
     .alt_screen = false,
     .del = DelByte::delete_key,
     .ss3_keys = bbs_ss3_keys},
    // Every other TERM: only what any ANSI terminal understands.
    {.family = Family::unknown,
     .term = "",
     .charset = Charset::locale,
     .bright = Bright::bold,
     .sgr22 = false,
     .cha = false,
     .alt_screen = false,
     .del = DelByte::by_erase_char,
     .ss3_keys = none},
};

constexpr bool one_row_per_family_in_order() {
  if (std::size(families) != family_count) return false;
  for (int i = 0; i < family_count; ++i) {
    if (families[i].family != static_cast<Family>(i)) return false;
  }
  return true;
}
static_assert(one_row_per_family_in_order(), "families holds one row per Family, in the enum's order");

}  // namespace

const FamilyTraits& traits_of(Family family) { return families[static_cast<int>(family)]; }

Profile profile_for(Family family, bool utf8) {
  const FamilyTraits& f = traits_of(family);
  Profile p;
  if (f.charset == Charset::cp437)
    p.glyphs = GlyphSet::cp437;
  else
    p.glyphs = utf8 ? GlyphSet::utf8 : GlyphSet::ascii;
  p.bright = f.bright;
  p.sgr22 = f.sgr22;
  p.cha = f.cha;
  p.alt_screen = f.alt_screen;
  return p;
}

}  // namespace term
