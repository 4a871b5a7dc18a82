// Property: whatever sequence of screens the console model presents, a
// terminal fed the renderer's bytes shows exactly the model's screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "terminal/environment.h"
#include "terminal/monochrome.h"
#include "terminal/renderer.h"
#include "text/cp437.h"
#include "text/glyphs.h"
#include "support/emulator.h"

namespace {

using con::screen_cols;
using con::screen_rows;

// ANSI colour of each palette colour's low three bits, written out rather
// than computed so a wrong bit swap in the program cannot hide here.
constexpr int ansi_of[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// What a terminal really takes above ASCII: UTF-8, code page 437 (BBS
// terminals), or nothing (a locale that is not UTF-8: the charset is unknown).
enum class Shows { utf8, cp437, ascii };

// A terminal the editor may meet: the family and locale it is told of, and
// what the terminal really takes, which the editor's choice must fit.
struct Case {
  const char* name;
  term::Family family;
  bool utf8_locale;
  Shows shows;
  bool bright_as_bold;  // bright foregrounds as bold with 30-37, not 90-97
  bool monochrome = false;
  bool answered_rep = false;  // said at start-up that it repeats with REP
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case cases[] = {
    {"xterm_utf8", term::Family::xterm, true, Shows::utf8, false},
    {"xterm_utf8_repeating", term::Family::xterm, true, Shows::utf8, false, false, true},
    {"xterm_ascii_repeating", term::Family::xterm, false, Shows::ascii, false, false, true},
    {"linux_utf8", term::Family::linux_console, true, Shows::utf8, true},
    {"screen_ascii", term::Family::screen, false, Shows::ascii, true},
    {"screen_utf8", term::Family::screen, true, Shows::utf8, true},
    // Erases without colour: a plain blank whatever the terminal's BCE.
    {"screen_no_color", term::Family::screen, true, Shows::utf8, true, true},
    {"linux_no_color", term::Family::linux_console, true, Shows::utf8, true, true},
    // A BBS terminal takes code page 437 whatever the locale says.
    {"bbs", term::Family::bbs, true, Shows::cp437, true},
    {"bbs_repeating", term::Family::bbs, true, Shows::cp437, true, false, true},
    {"unknown_ascii", term::Family::unknown, false, Shows::ascii, true},
    {"vt220_monochrome", term::Family::unknown, true, Shows::utf8, true, true},
    {"xterm_no_color", term::Family::xterm, true, Shows::utf8, false, true},
    {"bbs_no_color", term::Family::bbs, false, Shows::cp437, true, true, true},
};

term::Profile profile_of(const Case& c) {
  term::Profile p = term::profile_for(c.family, c.utf8_locale);
  p.monochrome = c.monochrome;
  if (c.answered_rep) p.caps.rep = term::RepeatSupport::known;
  return p;
}

class RoundTrip : public ::testing::TestWithParam<Case> {
 protected:
  const Case& terminal = GetParam();
  term::Profile profile = profile_of(terminal);
  std::mt19937 rng;

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  con::Cell random_cell() {
    return con::Cell{static_cast<unsigned char>(pick(0, 255)), static_cast<unsigned char>(pick(0, 15)), static_cast<unsigned char>(pick(0, 7))};
  }

  // A cell of a run: a blank or a frame line as often as any other byte.
  con::Cell run_cell() {
    con::Cell c = random_cell();
    const int kind = pick(0, 2);
    if (kind == 0) c.ch = pick(0, 1) ? ' ' : 0;
    if (kind == 1) c.ch = 0xCD;
    return c;
  }

  // Changes like the editor's: a few cells, a box filled with one colour, an
  // entirely new screen, or rows ending in a run of one cell; the cursor
  // moves and shows or hides.
  void mutate(con::Screen& s) {
    switch (pick(0, 4)) {
      case 0:
        for (int n = pick(1, 12); n > 0; --n) s.cells[pick(0, screen_rows - 1)][pick(0, screen_cols - 1)] = random_cell();
        break;
      case 1: {
        const int top = pick(0, screen_rows - 1), left = pick(0, screen_cols - 1);
        const int bottom = pick(top, screen_rows - 1), right = pick(left, screen_cols - 1);
        const con::Cell fill = run_cell();
        for (int r = top; r <= bottom; ++r)
          for (int c = left; c <= right; ++c) s.cells[r][c] = pick(0, 4) ? fill : random_cell();
        break;
      }
      case 2:
        for (auto& row : s.cells)
          for (auto& c : row) c = random_cell();
        break;
      case 3: {
        const int top = pick(0, screen_rows - 1), bottom = pick(top, screen_rows - 1);
        const con::Cell fill = run_cell();
        for (int r = top; r <= bottom; ++r)
          for (int c = pick(0, screen_cols - 1); c < screen_cols; ++c) s.cells[r][c] = fill;
        break;
      }
      default:
        break;  // only the cursor changes
    }
    s.cursor_x = pick(1, screen_cols);
    s.cursor_y = pick(1, screen_rows);
    s.cursor_visible = pick(0, 1) == 1;
  }

  // What the cell shows: its own glyph where the terminal can show it,
  // otherwise the program's ASCII stand-in.
  char32_t expected_char(unsigned char ch) const {
    const bool control = ch < 0x20 || ch == 0x7F;
    switch (terminal.shows) {
      case Shows::utf8: return text::cp437_to_unicode[ch];
      case Shows::cp437: if (!control) return text::cp437_to_unicode[ch]; break;
      case Shows::ascii: break;
    }
    return static_cast<unsigned char>(text::glyph(ch, text::GlyphSet::ascii)[0]);
  }

  // The colours and attributes a cell must show with. Without colours bold
  // shows nothing on a blank: an erased blank is never bold, a painted one may
  // be. With colours a blank shows only its background, but under a visible
  // cursor, which some terminals draw in the cell's foreground.
  bool attributes_ok(con::Cell want, const VTermScreenCell& got, bool under_cursor) const {
    if (profile.monochrome) {
      const bool blank = expected_char(want.ch) == U' ';
      const term::Look look = term::look_of(term::Pen{want.fg, want.bg});
      return VTERM_COLOR_IS_DEFAULT_FG(&got.fg) && VTERM_COLOR_IS_DEFAULT_BG(&got.bg) &&
             (blank || got.attrs.bold == look.bold) && got.attrs.reverse == look.reverse && !got.attrs.underline &&
             !got.attrs.blink;
    }
    if (expected_char(want.ch) == U' ' && !under_cursor)
      return VTERM_COLOR_IS_INDEXED(&got.bg) && got.bg.indexed.idx == ansi_of[want.bg] && !got.attrs.reverse &&
             !got.attrs.underline && !got.attrs.blink;
    const bool bold_bright = terminal.bright_as_bold;
    const int fg_idx = ansi_of[want.fg & 7] + (want.fg >= 8 && !bold_bright ? 8 : 0);
    return VTERM_COLOR_IS_INDEXED(&got.fg) && VTERM_COLOR_IS_INDEXED(&got.bg) && got.fg.indexed.idx == fg_idx &&
           got.bg.indexed.idx == ansi_of[want.bg] && got.attrs.bold == (bold_bright && want.fg >= 8) &&
           !got.attrs.reverse && !got.attrs.underline && !got.attrs.blink;
  }

  void expect_shows(const rwtest::Emulator& emu, const con::Screen& s, int frame, const term::Viewport& v = {}) {
    int mismatches = 0;
    for (int r = 0; r < v.rows && mismatches < 5; ++r) {
      for (int c = 0; c < screen_cols && mismatches < 5; ++c) {
        const con::Cell want = s.cells[r][c];
        const VTermScreenCell got = emu.cell(v.top + r, v.left + c);
        // An erased cell holds no character and shows as a blank.
        const char32_t shows = got.chars[0] == 0 ? U' ' : got.chars[0];
        const bool under_cursor =
            s.cursor_visible && r == std::min(s.cursor_y, v.rows) - 1 && c == s.cursor_x - 1;
        const bool ok = shows == expected_char(want.ch) && got.width == 1 && attributes_ok(want, got, under_cursor);
        if (!ok) {
          ++mismatches;
          ADD_FAILURE() << "frame " << frame << " row " << r << " col " << c << ": byte " << int(want.ch)
                        << " fg " << int(want.fg) << " bg " << int(want.bg) << " shows U+" << std::hex
                        << got.chars[0] << std::dec << " fg idx " << int(got.fg.indexed.idx) << " bg idx "
                        << int(got.bg.indexed.idx) << " bold " << got.attrs.bold << " reverse "
                        << got.attrs.reverse;
        }
      }
    }
    EXPECT_EQ(emu.cursor_visible(), s.cursor_visible) << "frame " << frame;
    if (s.cursor_visible) {
      EXPECT_EQ(emu.cursor().row, v.top + std::min(s.cursor_y, v.rows) - 1) << "frame " << frame;
      EXPECT_EQ(emu.cursor().col, v.left + s.cursor_x - 1) << "frame " << frame;
    }
    EXPECT_EQ(emu.scrolled(), 0) << "frame " << frame;
  }
};

TEST_P(RoundTrip, EmulatorShowsEveryFrameOfRandomSequences) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    rng.seed(seed);
    rwtest::Emulator emu(terminal.shows == Shows::cp437 ? rwtest::Emulator::Charset::cp437
                                                          : rwtest::Emulator::Charset::utf8);
    term::Shown shown;
    con::Screen model;
    for (int frame = 0; frame < 40 && !HasFailure(); ++frame) {
      mutate(model);
      if (pick(0, 15) == 0) shown = term::Shown{};  // as after a resize or a resume
      std::string bytes;
      term::render(model, profile, shown, bytes);
      emu.feed(bytes);
      expect_shows(emu, model, frame);
    }
  }
}

// On a larger terminal the picture stands centred with the surround blank
// in the terminal's default colours; on one of 24 rows it shows rows 1-24
// and nothing scrolls.
TEST_P(RoundTrip, CentredOnALargeTerminalAndCutToTwentyFourRows) {
  struct Size {
    int rows, cols;
    term::Viewport view;
  };
  for (const Size size : {Size{40, 120, {7, 20, 25, 120}}, Size{24, 80, {0, 0, 24, 80}}, Size{24, 101, {0, 10, 24, 101}}, Size{25, 81, {0, 0, 25, 81}}}) {
    SCOPED_TRACE("terminal " + std::to_string(size.cols) + "x" + std::to_string(size.rows));
    rng.seed(7);
    rwtest::Emulator emu(terminal.shows == Shows::cp437 ? rwtest::Emulator::Charset::cp437
                                                          : rwtest::Emulator::Charset::utf8,
                         size.rows, size.cols);
    term::Shown shown;
    shown.view = size.view;
    con::Screen model;
    for (int frame = 0; frame < 20 && !HasFailure(); ++frame) {
      mutate(model);
      std::string bytes;
      term::render(model, profile, shown, bytes);
      emu.feed(bytes);
      expect_shows(emu, model, frame, size.view);
      for (int r = 0; r < size.rows; ++r) {
        for (int c = 0; c < size.cols; ++c) {
          const bool in_picture = r >= size.view.top && r < size.view.top + size.view.rows &&
                                  c >= size.view.left && c < size.view.left + screen_cols;
          if (in_picture) continue;
          const VTermScreenCell got = emu.cell(r, c);
          EXPECT_TRUE(got.chars[0] == 0 && VTERM_COLOR_IS_DEFAULT_BG(&got.bg))
              << "surround cell " << r << "," << c << " frame " << frame;
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Families, RoundTrip, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The editor's own colours on a terminal without them: what must stand out
// does, and what differs in colour stays apart.
TEST(Monochrome, EditorColoursStayApartOnAVt220) {
  term::Profile vt220 = term::profile_for(term::Family::unknown, true);
  vt220.monochrome = true;
  struct Part {
    const char* what;
    con::Cell cell;
    bool bold, reverse;
  };
  const Part parts[] = {
      {"selected bar item", {'S', 15, 4}, true, true},
      {"hot-key letter", {'D', 15, 3}, true, false},
      {"other letters of an item", {'i', 0, 3}, false, false},
      {"title", {'R', 14, 4}, true, true},
      {"selected row", {'A', 15, 4}, true, true},
      {"other row", {'V', 15, 7}, true, false},
      {"input field placeholder", {0xB0, 15, 4}, true, true},
      {"box frame", {0xB3, 15, 7}, true, false},
      {"About text", {'r', 1, 7}, false, false},
      {"work area", {' ', 15, 1}, true, false},
      {"shadow", {' ', 7, 0}, false, false},
  };
  con::Screen s;
  int col = 0;
  for (const Part& part : parts) s.cells[3][col++] = part.cell;
  term::Shown shown;
  std::string bytes;
  term::render(s, vt220, shown, bytes);
  rwtest::Emulator emu(rwtest::Emulator::Charset::utf8);
  emu.feed(bytes);
  col = 0;
  for (const Part& part : parts) {
    const VTermScreenCell got = emu.cell(3, col++);
    EXPECT_EQ(got.chars[0], text::cp437_to_unicode[part.cell.ch]) << part.what;
    EXPECT_EQ(got.attrs.bold, part.bold) << part.what;
    EXPECT_EQ(got.attrs.reverse, part.reverse) << part.what;
    EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&got.fg) && VTERM_COLOR_IS_DEFAULT_BG(&got.bg)) << part.what;
  }
}

}  // namespace
