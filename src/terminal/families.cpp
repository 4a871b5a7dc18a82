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

// Where a row says a family erases (ECH, EL), repeats (REP) or erases in the
// current background (BCE), the comment above the row names the document
// that says so; a family no document credits with one does not get it.
constexpr FamilyTraits families[] = {
    // xterm's "Control Sequences" (ctlseqs): CSI Ps X (ECH), CSI Ps K (EL),
    // CSI Ps b "Repeat the preceding graphic character Ps times (REP)"; its
    // terminfo entry (xterm-256color) has bce, ech, el and rep. tmux's input
    // parser (input.c: INPUT_CSI_ECH, INPUT_CSI_EL, INPUT_CSI_REP) erases
    // with the current background since tmux 2.4 ("Add support for BCE").
    // REP stays with ASCII: tmux before 3.4 ignores it after any other
    // character (seen in tmux 3.3a: the e2e test of xterm-256color in a tmux
    // pane), and xterm before its wide-character REP repeats only characters
    // below U+0100.
    {.family = Family::xterm,
     .term = "xterm* tmux* putty* vte* gnome* konsole* alacritty* kitty* foot* st st-* wezterm* iterm* mintty* "
             "contour*",
     .charset = Charset::locale,
     .bright = Bright::aixterm,
     .sgr22 = true,
     .cha = true,
     .alt_screen = true,
     .del = DelByte::backspace,
     .ech = true,
     .el = true,
     .bce = true,
     .rep = Repeat::ascii,
     .ss3_keys = none},
    // rxvt(7), "XTerm Control Sequences" of rxvt-unicode: CSI Ps X (ECH) and
    // CSI Ps K (EL), no REP; its terminfo entry (rxvt-unicode) has bce, ech
    // and el but no rep.
    {.family = Family::rxvt,
     .term = "rxvt*",
     .charset = Charset::locale,
     .bright = Bright::aixterm,
     .sgr22 = true,
     .cha = true,
     .alt_screen = true,
     .del = DelByte::backspace,
     .ech = true,
     .el = true,
     .bce = true,
     .rep = Repeat::none,
     .ss3_keys = none},
    // console_codes(4): ESC [ X "ECH Erase the indicated number of characters
    // on current line", ESC [ K "EL"; erased cells take the current colours
    // but not reverse video (the linux terminfo entry has bce). No REP among
    // its CSI sequences.
    {.family = Family::linux_console,
     .term = "linux linux-*",
     .charset = Charset::locale,
     .bright = Bright::bold,
     .sgr22 = true,
     .cha = true,
     .alt_screen = false,
     .del = DelByte::backspace,
     .ech = true,
     .el = true,
     .bce = true,
     .rep = Repeat::none,
     .ss3_keys = none},
    // screen's manual, "Control Sequences": ESC [ Pn X "Erase character",
    // ESC [ Ps K "Erase in Line", no REP; "bce" (background-color-erase) is
    // off unless the user turns it on, so erased cells take the default colours.
    {.family = Family::screen,
     .term = "screen screen-* screen.*",
     .charset = Charset::locale,
     .bright = Bright::bold,
     .sgr22 = true,
     .cha = true,
     .alt_screen = true,
     .del = DelByte::backspace,
     .ech = true,
     .el = true,
     .bce = false,
     .rep = Repeat::none,
     .ss3_keys = none},
    // DEL is their Delete key; Backspace sends BS.
    // The CTerm manual (cterm.adoc): CSI Pn X (ECH) and CSI Ps K (EL), "Erased
    // characters are set to the current attribute"; CSI Pn b (REP) "Repeats the
    // previous graphic character". The ansi terminfo entry has ech, el and rep.
    {.family = Family::bbs,
     .term = "syncterm* ansi* pcansi*",
     .charset = Charset::cp437,
     .bright = Bright::bold,
     .sgr22 = false,
     .cha = false,
     .alt_screen = false,
     .del = DelByte::delete_key,
     .ech = true,
     .el = true,
     .bce = true,
     .rep = Repeat::any,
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
     .ech = false,
     .el = false,
     .bce = false,
     .rep = Repeat::none,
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
  p.ech = f.ech;
  p.el = f.el;
  p.bce = f.bce;
  p.rep = f.rep;
  return p;
}

}  // namespace term
