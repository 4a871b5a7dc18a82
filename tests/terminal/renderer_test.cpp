// The renderer's bytes for given frames: only what changed, short moves,
// colour codes per terminal family, and never a cell byte sent as a control
// code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "terminal/environment.h"
#include "terminal/renderer.h"
#include "text/utf8.h"

namespace {

using term::Family;
using term::Place;

const term::Profile xterm = term::profile_for(Family::xterm, true);
const term::Profile linux_console = term::profile_for(Family::linux_console, true);
// A board terminal that answered at start-up that it repeats with REP.
term::Profile repeating(term::Profile p) {
  p.caps.rep = term::RepeatSupport::known;
  return p;
}
const term::Profile bbs = repeating(term::profile_for(Family::bbs, true));
const term::Profile plain_ascii = term::profile_for(Family::unknown, false);

term::Profile without_colours(term::Profile p) {
  p.monochrome = true;
  return p;
}
// A vt220 knows neither colours nor the codes that turn one attribute off;
// a colour terminal under NO_COLOR knows both but must not get colours.
const term::Profile vt220 = without_colours(term::profile_for(Family::unknown, true));
const term::Profile no_color_xterm = without_colours(term::profile_for(Family::xterm, true));

con::Screen blank(bool cursor_visible = false) {
  con::Screen s;
  s.cursor_visible = cursor_visible;
  return s;
}

// A terminal that already shows `s`.
term::Shown painted(const con::Screen& s, const term::Profile& p) {
  term::Shown shown;
  std::string ignored;
  term::render(s, p, shown, ignored);
  return shown;
}

std::string render(const con::Screen& s, const term::Profile& p, term::Shown& shown) {
  std::string out;
  term::render(s, p, shown, out);
  return out;
}

TEST(Renderer, SendsNothingWhenNothingChanged) {
  for (bool visible : {false, true}) {
    con::Screen s = blank(visible);
    s.cells[3][4] = {'A', 14, 1};
    term::Shown shown = painted(s, xterm);
    EXPECT_EQ(render(s, xterm, shown), "") << "cursor visible " << visible;
  }
}

struct ChangeCase {
  const char* what;
  std::vector<std::pair<Place, con::Cell>> cells;
  std::string bytes;
};

TEST(Renderer, SendsOnlyTheChangedCellsWithShortMovesAndColourChanges) {
  const con::Cell red{'#', 15, 4};
  const ChangeCase cases[] = {
      {"one cell, same colours", {{{10, 5}, {'X', 7, 0}}}, "\x1b[11;6HX"},
      {"a run in one new colour: one colour change",
       {{{3, 10}, red}, {{3, 11}, red}, {{3, 12}, red}},
       "\x1b[4;11H\x1b[97;41m###"},
      {"a one-cell gap is crossed by sending its glyph again", {{{3, 10}, {'Z', 7, 0}}, {{3, 12}, {'Z', 7, 0}}},
       "\x1b[4;11HZ Z"},
      {"a long gap is crossed by a move", {{{3, 10}, {'Z', 7, 0}}, {{3, 21}, {'Z', 7, 0}}},
       "\x1b[4;11HZ\x1b[22GZ"},
      {"from the last column to the next row's first", {{{5, 79}, {'X', 7, 0}}, {{6, 0}, {'Y', 7, 0}}},
       "\x1b[6;80HX\n\rY"},
      {"after the last column the column is taken as unknown", {{{5, 79}, {'X', 7, 0}}, {{6, 78}, {'Y', 7, 0}}},
       "\x1b[6;80HX\n\x1b[79GY"},
      {"rows below in the same column", {{{2, 40}, {'a', 7, 0}}, {{4, 41}, {'b', 7, 0}}}, "\x1b[3;41Ha\n\nb"},
  };
  for (const auto& c : cases) {
    const con::Screen before = blank();
    term::Shown shown = painted(before, xterm);
    con::Screen after = before;
    for (const auto& [at, cell] : c.cells) after.cells[at.row][at.col] = cell;
    EXPECT_EQ(render(after, xterm, shown), c.bytes) << c.what;
    EXPECT_EQ(render(after, xterm, shown), "") << c.what << ": sent twice";
  }
}

// A run of cells alike on row 4, from column `from` (0-based) for `length`
// cells, over a row that showed `under`; then the bytes one family sends.
struct RunCase {
  const char* what;
  const term::Profile* profile;
  int from, length;
  con::Cell cell;
  std::string bytes;
  con::Cell under = {};
  std::optional<std::pair<Place, con::Cell>> also = std::nullopt;  // one more changed cell
};

TEST(Renderer, RunsAreDrawnTheCheapestWayTheFamilyOffers) {
  const term::Profile screen = term::profile_for(Family::screen, true);
  const term::Profile no_color_screen = without_colours(screen);
  const con::Cell blue_blank{' ', 7, 1}, frame{0xCD, 15, 1}, x{'X', 7, 0};
  const RunCase cases[] = {
      {"xterm: blanks in colour are erased with ECH", &xterm, 10, 10, blue_blank, "\x1b[4;11H\x1b[44m\x1b[10X"},
      {"xterm: blanks to the row's end with EL", &xterm, 60, 20, blue_blank, "\x1b[4;61H\x1b[44m\x1b[K"},
      {"xterm: ECH that would cost a longer move to the next cell is not used", &xterm, 10, 5, blue_blank,
       "\x1b[4;11H\x1b[44m     \x1b[40mZ", {}, std::pair{Place{3, 15}, con::Cell{'Z', 7, 0}}},
      {"xterm: two blanks are cheaper written than erased", &xterm, 10, 2, blue_blank, "\x1b[4;11H\x1b[44m  "},
      {"xterm: no REP, a frame line is its glyphs", &xterm, 10, 4, frame,
       "\x1b[4;11H\x1b[97;44m\u2550\u2550\u2550\u2550"},
      {"board: a frame line is one glyph and REP", &bbs, 10, 10, frame, "\x1b[4;11H\x1b[1;44m\xcd\x1b[9b"},
      {"board: REP up to column 80, then the column is unknown", &bbs, 70, 10, frame,
       "\x1b[4;71H\x1b[1;44m\xcd\x1b[9b\n\r\x1b[0;37;40mX", {}, std::pair{Place{4, 0}, x}},
      {"board: a whole row is one glyph and REP 79", &bbs, 0, 80, frame, "\n\n\n\x1b[1;44m\xcd\x1b[79b"},
      {"board: blanks to the row's end with EL", &bbs, 60, 20, blue_blank, "\x1b[4;61H\x1b[44m\x1b[K"},
      {"Linux console: blanks in colour erased", &linux_console, 10, 10, blue_blank, "\x1b[4;11H\x1b[44m\x1b[10X"},
      {"Linux console: a blank asked for in bold-bright is erased all the same: only its background shows",
       &linux_console, 10, 10, con::Cell{' ', 15, 1}, "\x1b[4;11H\x1b[44m\x1b[10X"},
      {"screen erases in the default colours: blanks in colour are painted", &screen, 10, 10, blue_blank,
       "\x1b[4;11H\x1b[44m          "},
      {"screen without colours: blanks over letters are erased", &no_color_screen, 10, 10, con::Cell{' ', 7, 0},
       "\x1b[4;11H\x1b[10X", x},
      {"screen without colours: EL to the row's end", &no_color_screen, 60, 20, con::Cell{' ', 7, 0},
       "\x1b[4;61H\x1b[K", x},
      {"without colours a reverse-video blank is painted, never erased", &no_color_screen, 10, 10,
       con::Cell{' ', 7, 4}, "\x1b[4;11H\x1b[7m          ", x},
      {"a terminal of no known family gets neither erase nor REP", &plain_ascii, 10, 10, blue_blank,
       "\x1b[4;11H\x1b[44m          "},
  };
  for (const RunCase& c : cases) {
    con::Screen before = blank();
    for (auto& cell : before.cells[3]) cell = c.under;
    term::Shown shown = painted(before, *c.profile);
    shown.cursor = Place{0, 0};
    con::Screen after = before;
    for (int col = c.from; col < c.from + c.length; ++col) after.cells[3][col] = c.cell;
    if (c.also) after.cells[c.also->first.row][c.also->first.col] = c.also->second;
    EXPECT_EQ(render(after, *c.profile, shown), c.bytes) << c.what;
    EXPECT_EQ(render(after, *c.profile, shown), "") << c.what << ": what the terminal shows is known";
  }
}

// A blank shows only its background, so it is drawn in whatever foreground
// the pen has and one that differs only in its foreground is not sent again;
// but under a visible cursor, which some terminals draw in the cell's
// foreground, it must be exactly as asked.
TEST(Renderer, ABlankShowsOnlyItsBackgroundButUnderTheCursor) {
  con::Screen before = blank();
  term::Shown shown = painted(before, xterm);
  shown.cursor = Place{0, 0};
  con::Screen after = before;
  after.cells[3][11] = {' ', 0, 0};
  EXPECT_EQ(render(after, xterm, shown), "") << "only the foreground of a blank changed";

  after.cells[3][10] = {'B', 15, 4};
  after.cells[3][11] = {' ', 0, 4};
  after.cells[3][12] = {'C', 15, 4};
  EXPECT_EQ(render(after, xterm, shown), "\x1b[4;11H\x1b[97;41mB C") << "the blank kept the pen's foreground";

  after.cursor_visible = true;
  after.cursor_x = 12;
  after.cursor_y = 4;
  EXPECT_EQ(render(after, xterm, shown), "\b\b\x1b[30m \b\x1b[?25h") << "the blank under the cursor";
  EXPECT_EQ(render(after, xterm, shown), "");
}

// EL erases to the terminal's edge: past a picture narrower than the
// terminal it would colour the surround, so an ECH of the run stands in.
TEST(Renderer, ErasesToTheLineEndOnlyWhereThePictureEndsAtTheEdge) {
  const std::pair<term::Viewport, std::string> cases[] = {
      {{0, 0, 25, 80}, "\x1b[4;61H\x1b[44m\x1b[K"},
      {{0, 0, 25, 81}, "\x1b[4;61H\x1b[44m\x1b[20X"},
      {{0, 10, 25, 101}, "\x1b[4;71H\x1b[44m\x1b[20X"},
  };
  for (const auto& [view, bytes] : cases) {
    const con::Screen before = blank();
    term::Shown shown;
    shown.view = view;
    std::string ignored;
    term::render(before, xterm, shown, ignored);
    shown.cursor = Place{0, 0};
    con::Screen after = before;
    for (int col = 60; col < 80; ++col) after.cells[3][col] = {' ', 7, 1};
    EXPECT_EQ(render(after, xterm, shown), bytes) << "terminal of " << view.cols << " columns";
  }
}

TEST(Renderer, GapInAnotherColourIsCrossedByAMoveNotByTwoColourChanges) {
  con::Screen before = blank();
  before.cells[3][11] = {' ', 7, 4};
  term::Shown shown = painted(before, xterm);
  std::string ignored;
  con::Screen after = before;
  after.cells[3][10] = {'Z', 7, 0};
  after.cells[3][12] = {'Z', 7, 0};
  shown.cursor = Place{0, 0};
  shown.pen = term::Pen{7, 0};
  EXPECT_EQ(render(after, xterm, shown), "\x1b[4;11HZ\x1b[CZ");
}

TEST(Renderer, CursorIsHiddenFirstAndShownLastAtItsCell) {
  con::Screen s = blank();
  term::Shown shown = painted(s, xterm);
  s.cursor_visible = true;
  s.cursor_x = 10;
  s.cursor_y = 5;
  // The blank under it was erased, so its foreground is not known: it is
  // written again for a terminal that draws the cursor in the cell's colours.
  EXPECT_EQ(render(s, xterm, shown), "\x1b[5;10H \b\x1b[?25h");

  s.cells[4][12] = {'k', 7, 0};  // drawn, then back to the cursor
  EXPECT_EQ(render(s, xterm, shown), "   k\x1b[4D");

  s.cursor_visible = false;
  s.cells[0][0] = {'q', 7, 0};
  EXPECT_EQ(render(s, xterm, shown), "\x1b[?25l\x1b[Hq");
}

TEST(Renderer, FullRepaintAfterForgettingPaintsEveryCell) {
  con::Screen s = blank();
  term::Shown shown = painted(s, plain_ascii);
  shown = term::Shown{};
  const std::string out = render(s, plain_ascii, shown);
  EXPECT_EQ(out.rfind("\x1b[?25l\x1b[0m\x1b[2J", 0), 0u) << "starts by tidying the whole terminal";
  EXPECT_EQ(std::count(out.begin(), out.end(), ' '), con::screen_cols * con::screen_rows);
}

struct MoveCase {
  Place from, to;
  std::string xterm, bbs;
};

TEST(CursorMoves, ShortestOfAbsoluteAndRelative) {
  const MoveCase cases[] = {
      {{4, 9}, {4, 9}, "", ""},
      {{-1, -1}, {0, 0}, "\x1b[H", "\x1b[H"},
      {{-1, -1}, {4, 0}, "\x1b[5H", "\x1b[5H"},
      {{-1, -1}, {4, 9}, "\x1b[5;10H", "\x1b[5;10H"},
      {{4, 9}, {4, 10}, "\x1b[C", "\x1b[C"},
      {{4, 9}, {4, 7}, "\b\b", "\b\b"},
      {{4, 9}, {4, 2}, "\x1b[3G", "\x1b[7D"},
      {{4, 9}, {5, 9}, "\n", "\n"},
      {{4, 9}, {7, 9}, "\n\n\n", "\n\n\n"},
      {{4, 9}, {9, 9}, "\x1b[5B", "\x1b[5B"},
      {{4, 9}, {3, 9}, "\x1b[A", "\x1b[A"},
      {{4, -1}, {5, 0}, "\n\r", "\n\r"},
      {{4, -1}, {4, 30}, "\x1b[31G", "\r\x1b[30C"},
      {{10, 50}, {2, 3}, "\x1b[3;4H", "\x1b[3;4H"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(term::cursor_move(c.from, c.to, xterm), c.xterm)
        << "xterm from " << c.from.row << "," << c.from.col << " to " << c.to.row << "," << c.to.col;
    EXPECT_EQ(term::cursor_move(c.from, c.to, bbs), c.bbs)
        << "bbs from " << c.from.row << "," << c.from.col << " to " << c.to.row << "," << c.to.col;
  }
}

struct SgrCase {
  const char* family;
  const term::Profile& profile;
  std::optional<term::Pen> from;
  term::Pen to;
  std::string bytes;
};

TEST(Sgr, PaletteColoursPerFamily) {
  const SgrCase cases[] = {
      // Red and blue swap places; every colour is explicit after a reset.
      {"xterm", xterm, std::nullopt, {1, 0}, "\x1b[0;34;40m"},
      {"xterm", xterm, std::nullopt, {4, 7}, "\x1b[0;31;47m"},
      {"xterm", xterm, std::nullopt, {6, 1}, "\x1b[0;33;44m"},
      {"xterm", xterm, std::nullopt, {7, 4}, "\x1b[0;37;41m"},
      {"xterm", xterm, std::nullopt, {3, 6}, "\x1b[0;36;43m"},
      {"xterm", xterm, std::nullopt, {9, 0}, "\x1b[0;94;40m"},
      {"xterm", xterm, std::nullopt, {14, 3}, "\x1b[0;93;46m"},
      {"linux", linux_console, std::nullopt, {9, 0}, "\x1b[0;1;34;40m"},
      {"bbs", bbs, std::nullopt, {14, 1}, "\x1b[0;1;33;44m"},
      // From a known pen only what changes.
      {"xterm", xterm, term::Pen{7, 0}, {7, 0}, ""},
      {"xterm", xterm, term::Pen{15, 4}, {7, 4}, "\x1b[37m"},
      {"xterm", xterm, term::Pen{15, 4}, {15, 3}, "\x1b[46m"},
      {"linux", linux_console, term::Pen{7, 4}, {15, 4}, "\x1b[1m"},
      {"linux", linux_console, term::Pen{15, 1}, {14, 1}, "\x1b[33m"},
      {"linux", linux_console, term::Pen{15, 4}, {7, 4}, "\x1b[22m"},
      // Bold off and two colours: the reset is shorter than 22 and both.
      {"linux", linux_console, term::Pen{15, 1}, {0, 7}, "\x1b[0;30;47m"},
      // Without 22, bold goes off only with a reset.
      {"bbs", bbs, term::Pen{15, 4}, {7, 4}, "\x1b[0;37;41m"},
      {"bbs", bbs, term::Pen{7, 4}, {15, 4}, "\x1b[1m"},
  };
  for (const auto& c : cases) {
    std::string out;
    term::append_sgr(out, c.from, c.to, c.profile);
    EXPECT_EQ(out, c.bytes) << c.family << " to fg " << c.to.fg << " bg " << c.to.bg;
  }
}

TEST(Sgr, MonochromeSendsAttributesOnly) {
  const SgrCase cases[] = {
      // After a reset: the highlight red is reverse video, bright text bold.
      {"vt220", vt220, std::nullopt, {15, 4}, "\x1b[0;1;7m"},
      {"vt220", vt220, std::nullopt, {14, 4}, "\x1b[0;1;7m"},
      {"vt220", vt220, std::nullopt, {15, 3}, "\x1b[0;1m"},
      {"vt220", vt220, std::nullopt, {0, 3}, "\x1b[0m"},
      {"vt220", vt220, std::nullopt, {1, 7}, "\x1b[0m"},
      // Pens that differ only in colour look alike: nothing to send.
      {"vt220", vt220, term::Pen{15, 7}, {14, 1}, ""},
      {"vt220", vt220, term::Pen{0, 3}, {7, 0}, ""},
      {"vt220", vt220, term::Pen{15, 4}, {14, 4}, ""},
      // Turning an attribute on needs no reset.
      {"vt220", vt220, term::Pen{0, 3}, {15, 3}, "\x1b[1m"},
      {"vt220", vt220, term::Pen{15, 7}, {15, 4}, "\x1b[7m"},
      {"vt220", vt220, term::Pen{0, 3}, {15, 4}, "\x1b[1;7m"},
      // Turning one off: a reset where 22 and 27 are unknown, else the shorter.
      {"vt220", vt220, term::Pen{15, 4}, {15, 3}, "\x1b[0;1m"},
      {"vt220", vt220, term::Pen{15, 3}, {0, 3}, "\x1b[0m"},
      {"NO_COLOR xterm", no_color_xterm, term::Pen{15, 4}, {15, 3}, "\x1b[27m"},
      {"NO_COLOR xterm", no_color_xterm, term::Pen{15, 4}, {0, 4}, "\x1b[22m"},
      {"NO_COLOR xterm", no_color_xterm, term::Pen{15, 3}, {0, 3}, "\x1b[0m"},
      {"NO_COLOR xterm", no_color_xterm, term::Pen{15, 4}, {0, 3}, "\x1b[0m"},
  };
  for (const auto& c : cases) {
    std::string out;
    term::append_sgr(out, c.from, c.to, c.profile);
    EXPECT_EQ(out, c.bytes) << c.family << " from " << (c.from ? c.from->fg : -1) << "/" << (c.from ? c.from->bg : -1)
                            << " to " << c.to.fg << "/" << c.to.bg;
  }
}

// Every parameter of every SGR sequence in `out`.
std::vector<int> sgr_params(const std::string& out) {
  std::vector<int> params;
  for (std::size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 1)) {
    std::size_t end = at + 2;
    while (end < out.size() && (std::isdigit(static_cast<unsigned char>(out[end])) || out[end] == ';')) ++end;
    if (end == out.size() || out[end] != 'm') continue;
    std::string body = out.substr(at + 2, end - at - 2);
    for (std::size_t from = 0;;) {
      const std::size_t semi = body.find(';', from);
      const std::string p = body.substr(from, semi - from);
      params.push_back(p.empty() ? 0 : std::stoi(p));
      if (semi == std::string::npos) break;
      from = semi + 1;
    }
  }
  return params;
}

bool picks_colour(int p) { return (p >= 30 && p <= 49) || (p >= 90 && p <= 97) || (p >= 100 && p <= 107); }

TEST(Renderer, MonochromeNeverSendsAColour) {
  for (const term::Profile& p : {vt220, no_color_xterm}) {
    term::Shown shown;
    con::Screen s = blank();
    std::string out = render(s, p, shown);
    // Every pen there is, one after another, then all of them changed again
    // cell by cell so each pen follows many others.
    for (int round = 0; round < 3; ++round) {
      int k = round;
      for (auto& row : s.cells)
        for (auto& c : row) {
          c = {static_cast<unsigned char>('a' + k % 26), static_cast<unsigned char>(k % 16),
               static_cast<unsigned char>(k / 16 % 8)};
          k += 7;
        }
      out += render(s, p, shown);
    }
    ASSERT_GT(out.size(), 3u * con::screen_cols * con::screen_rows);
    const std::vector<int> params = sgr_params(out);
    EXPECT_FALSE(params.empty());
    for (int param : params) EXPECT_FALSE(picks_colour(param)) << "SGR " << param << " sgr22 " << p.caps.sgr22.value;
  }
}

TEST(Renderer, MonochromeSendsNothingForAColourChangeThatKeepsTheLook) {
  // A grey box closing onto the blue work area: the blanks look the same,
  // only the frame glyphs go.
  con::Screen box = blank();
  for (int c = 10; c < 20; ++c) box.cells[5][c] = {' ', 15, 7};
  box.cells[5][10] = {0xB3, 15, 7};
  con::Screen work_area = box;
  for (int c = 10; c < 20; ++c) work_area.cells[5][c] = {' ', 15, 1};
  term::Shown shown = painted(box, vt220);
  // The terminal's pen is still that of the last cell painted, plain.
  EXPECT_EQ(render(work_area, vt220, shown), "\x1b[6;11H\x1b[1m ");
  // A row that becomes the selected one: the attribute and the glyphs.
  con::Screen selected = work_area;
  for (int c = 12; c < 15; ++c) selected.cells[5][c] = {'x', 15, 4};
  shown = painted(work_area, vt220);
  EXPECT_EQ(render(selected, vt220, shown), "\x1b[6;13H\x1b[1;7mxxx");
}

// Checks that every control in `out` is one the renderer means: CSI
// sequences of its own kinds, CR, LF and BS. Anything else a cell could have
// smuggled in (ESC of another kind, BEL, a C1 control) is reported.
void expect_only_own_controls(const std::string& out, term::GlyphSet set) {
  for (std::size_t i = 0; i < out.size();) {
    const auto b = static_cast<unsigned char>(out[i]);
    if (b == 0x1B) {
      ASSERT_LT(i + 1, out.size());
      ASSERT_EQ(out[i + 1], '[') << "ESC not starting a CSI at " << i;
      std::size_t j = i + 2;
      while (j < out.size() && (std::isdigit(static_cast<unsigned char>(out[j])) || out[j] == ';' || out[j] == '?')) ++j;
      ASSERT_LT(j, out.size());
      ASSERT_NE(std::string_view("mHABCDGJhlXKb").find(out[j]), std::string_view::npos) << "final " << out[j];
      i = j + 1;
    } else if (set == term::GlyphSet::utf8) {
      const std::optional<char32_t> c = text::decode_utf8(out, i);
      ASSERT_TRUE(c.has_value()) << "bad UTF-8 before " << i;
      ASSERT_TRUE(*c >= 0x20 || *c == '\r' || *c == '\n' || *c == '\b') << "control " << unsigned(*c);
      ASSERT_FALSE(*c == 0x7F || (*c >= 0x80 && *c < 0xA0)) << "control " << unsigned(*c);
    } else {
      ASSERT_TRUE(b >= 0x20 || b == '\r' || b == '\n' || b == '\b') << "control " << int(b);
      ASSERT_NE(b, 0x7F);
      if (set == term::GlyphSet::ascii) {
        ASSERT_LT(b, 0x80);
      }
      ++i;
    }
  }
}

TEST(Renderer, CellBytesNeverReachTheTerminalAsControls) {
  const unsigned char hostile[] = {0x1B, 0x9B, 0x07, 0x00, 0x08, 0x0A, 0x0D, 0x0E, 0x7F, 0x90, 0x9D, 0x84};
  for (const term::Profile& p : {xterm, linux_console, bbs, plain_ascii, vt220}) {
    con::Screen s = blank(true);
    int k = 0;
    for (auto& row : s.cells)
      for (auto& c : row) c = {hostile[k++ % sizeof hostile], static_cast<unsigned char>(k % 16), 0};
    term::Shown shown;
    const std::string out = render(s, p, shown);
    expect_only_own_controls(out, p.glyphs);
  }
}

}  // namespace
