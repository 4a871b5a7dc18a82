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

// cons25 (the FreeBSD console, a board's TERM on FreeBSD) and the SCO-ANSI
// consoles send F1-F4 as ESC [ M, N, O, P. ESC [ M also starts the old X10
// mouse report, but only a terminal asked for mode 1000 without 1006 sends
// that, and this program asks for both together; the board clients honour
// 1006, so in this family ESC [ M is F1.
constexpr KeyEntry bbs_bare_csi_keys[] = {
    {'M', ext(k::f1)}, {'N', ext(k::f2)}, {'O', ext(k::f3)}, {'P', ext(k::f4)},
};

// Where a row says a family erases (ECH, EL), repeats (REP) or erases in the
// current background (BCE), the comment above the row names the document
// that says so; a family no document credits with one does not get it.
constexpr FamilyTraits families[] = {
    // xterm's "Control Sequences" (ctlseqs): CSI Ps X (ECH), CSI Ps K (EL);
    // its terminfo entry (xterm-256color) has bce, ech and el, and so has
    // rxvt-unicode's. tmux's input parser (input.c: INPUT_CSI_ECH,
    // INPUT_CSI_EL) erases with the current background since tmux 2.4 ("Add
    // support for BCE"); PuTTY's terminal.c erases with its erase_char, which
    // takes the current colours (use_bce). REP is in ctlseqs and in the
    // xterm-256color terminfo entry, but this row is every terminal that calls
    // itself xterm, and not all of them repeat: rxvt-unicode's terminfo entry
    // has no rep; tmux 3.3a ignores REP after a character outside ASCII;
    // PuTTY and VTE keep a last graphic character for it only in their later
    // sources, and a PuTTY from before that calls itself xterm all the same.
    // So each terminal is asked, with the glyphs it is to show.
    {.family = Family::xterm,
     .term = "xterm* tmux* rxvt* putty* vte* gnome* konsole* alacritty* kitty* foot* st st-* wezterm* iterm* "
             "mintty* contour*",
     .charset = Charset::locale,
     .caps = {.bright = Bright::aixterm,
              .sgr22 = true,
              .cha = true,
              .alt_screen = true,
              .mouse = true,
              .ech = true,
              .el = true,
              .bce = true,
              .rep = RepeatSupport::ask},
     .del = DelByte::backspace,
     .ss3_keys = none,
     .bare_csi_keys = none},
    // console_codes(4): ESC [ X "ECH Erase the indicated number of characters
    // on current line", ESC [ K "EL"; erased cells take the current colours
    // but not reverse video (the linux terminfo entry has bce). No REP among
    // its CSI sequences.
    {.family = Family::linux_console,
     .term = "linux linux-*",
     .charset = Charset::locale,
     .caps = {.bright = Bright::bold,
              .sgr22 = true,
              .cha = true,
              .alt_screen = false,
              .mouse = false,
              .ech = true,
              .el = true,
              .bce = true,
              .rep = RepeatSupport::none},
     .del = DelByte::backspace,
     .ss3_keys = none,
     .bare_csi_keys = none},
    // screen's manual, "Control Sequences": ESC [ Pn X "Erase character",
    // ESC [ Ps K "Erase in Line", no REP; "bce" (background-color-erase) is
    // off unless the user turns it on, so erased cells take the default colours.
    {.family = Family::screen,
     .term = "screen screen-* screen.*",
     .charset = Charset::locale,
     .caps = {.bright = Bright::bold,
              .sgr22 = true,
              .cha = true,
              .alt_screen = true,
              .mouse = true,
              .ech = true,
              .el = true,
              .bce = false,
              .rep = RepeatSupport::none},
     .del = DelByte::backspace,
     .ss3_keys = none,
     .bare_csi_keys = none},
    // The PC-ANSI terminals of boards: the TERM values a board gives a door
    // (pc3 on Linux, cons25 on FreeBSD, ansi-bbs) and the clients' own names.
    // Backspace sends BS, or DEL where the client is set up so; Delete sends
    // DEL too, but values are edited only at their end, where Delete has
    // nothing to erase, so DEL erases as Backspace.
    // The CTerm manual (cterm.adoc): CSI Pn X (ECH) and CSI Ps K (EL), "Erased
    // characters are set to the current attribute"; CSI Pn b (REP) "Repeats the
    // previous graphic character". The ansi terminfo entry has ech, el and rep,
    // but ansi is also what tmux, a desktop terminal or an older client is
    // told to be without repeating anything, and there REP leaves frames cut
    // short; so each is asked, with the frame's glyph as the byte it shows.
    {.family = Family::bbs,
     .term = "syncterm* ansi* pcansi* pc3* cons25*",
     .charset = Charset::cp437,
     .caps = {.bright = Bright::bold,
              .sgr22 = false,
              .cha = false,
              .alt_screen = false,
              .mouse = true,
              .ech = true,
              .el = true,
              .bce = true,
              .rep = RepeatSupport::ask},
     .del = DelByte::backspace,
     .ss3_keys = bbs_ss3_keys,
     .bare_csi_keys = bbs_bare_csi_keys},
    // Every other TERM: only what any ANSI terminal understands.
    {.family = Family::unknown,
     .term = "",
     .charset = Charset::locale,
     .caps = {.bright = Bright::bold,
              .sgr22 = false,
              .cha = false,
              .alt_screen = false,
              .mouse = false,
              .ech = false,
              .el = false,
              .bce = false,
              .rep = RepeatSupport::none},
     .del = DelByte::by_erase_char,
     .ss3_keys = none,
     .bare_csi_keys = none},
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
  return Profile{.glyphs = glyphs_for(family, utf8), .caps = traits_of(family).caps};
}

}  // namespace term
