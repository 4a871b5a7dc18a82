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
     .mouse = true,
     .del = DelByte::backspace,
     .ss3_keys = none},
    {.family = Family::linux_console,
     .term = "linux linux-*",
     .charset = Charset::locale,
     .bright = Bright::bold,
     .sgr22 = true,
     .cha = true,
     .alt_screen = false,
     .mouse = false,
     .del = DelByte::backspace,
     .ss3_keys = none},
    {.family = Family::screen,
     .term = "screen screen-* screen.*",
     .charset = Charset::locale,
     .bright = Bright::bold,
     .sgr22 = true,
     .cha = true,
     .alt_screen = true,
     .mouse = true,
     .del = DelByte::backspace,
     .ss3_keys = none},
    // The PC-ANSI terminals of boards: the TERM values a board gives a door
    // (pc3 on Linux, cons25 on FreeBSD, ansi-bbs) and the clients' own names.
    // Backspace sends BS, or DEL where the client is set up so; Delete sends
    // DEL too, but values are edited only at their end, where Delete has
    // nothing to erase, so DEL erases as Backspace.
    {.family = Family::bbs,
     .term = "syncterm* ansi* pcansi* pc3* cons25*",
     .charset = Charset::cp437,
     .bright = Bright::bold,
     .sgr22 = false,
     .cha = false,
     .alt_screen = false,
     .mouse = true,
     .del = DelByte::backspace,
     .ss3_keys = bbs_ss3_keys},
    // Every other TERM: only what any ANSI terminal understands.
    {.family = Family::unknown,
     .term = "",
     .charset = Charset::locale,
     .bright = Bright::bold,
     .sgr22 = false,
     .cha = false,
     .alt_screen = false,
     .mouse = false,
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

GlyphSet glyphs_for(Family family, bool utf8) {
  if (traits_of(family).charset == Charset::cp437) return GlyphSet::cp437;
  return utf8 ? GlyphSet::utf8 : GlyphSet::ascii;
}

Profile profile_for(Family family, bool utf8) {
  const FamilyTraits& f = traits_of(family);
  Profile p;
  p.glyphs = glyphs_for(family, utf8);
  p.bright = f.bright;
  p.sgr22 = f.sgr22;
  p.cha = f.cha;
  p.alt_screen = f.alt_screen;
  p.mouse = f.mouse;
  return p;
}

}  // namespace term
