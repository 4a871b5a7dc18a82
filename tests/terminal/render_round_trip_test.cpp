// Property: whatever sequence of screens the console model presents, a
// terminal fed the renderer's bytes shows exactly the model's screen.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "console/terminal/cp437.h"
#include "console/terminal/family.h"
#include "console/terminal/glyphs.h"
#include "console/terminal/renderer.h"
#include "emulator.h"

namespace {

using con::screen_cols;
using con::screen_rows;

// ANSI colour of each palette colour's low three bits, written out rather
// than computed so a wrong bit swap in the program cannot hide here.
constexpr int ansi_of[8] = {0, 4, 2, 6, 1, 5, 3, 7};

struct Case {
  const char* name;
  term::Family family;
  bool utf8;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case cases[] = {
    {"xterm_utf8", term::Family::xterm, true},
    {"linux_utf8", term::Family::linux_console, true},
    {"screen_ascii", term::Family::screen, false},
    {"bbs", term::Family::bbs, false},
    {"unknown_ascii", term::Family::unknown, false},
};

class RoundTrip : public ::testing::TestWithParam<Case> {
 protected:
  term::Profile profile = term::profile_for(GetParam().family, GetParam().utf8);
  std::mt19937 rng;

  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  con::Cell random_cell() {
    return con::Cell{static_cast<unsigned char>(pick(0, 255)), static_cast<unsigned char>(pick(0, 15)), static_cast<unsigned char>(pick(0, 7))};
  }

  // Changes like the editor's: a few cells, a box filled with one colour, or
  // an entirely new screen; the cursor moves and shows or hides.
  void mutate(con::Screen& s) {
    switch (pick(0, 3)) {
      case 0:
        for (int n = pick(1, 12); n > 0; --n) s.cells[pick(0, screen_rows - 1)][pick(0, screen_cols - 1)] = random_cell();
        break;
      case 1: {
        const int top = pick(0, screen_rows - 1), left = pick(0, screen_cols - 1);
        const int bottom = pick(top, screen_rows - 1), right = pick(left, screen_cols - 1);
        const con::Cell fill = random_cell();
        for (int r = top; r <= bottom; ++r)
          for (int c = left; c <= right; ++c) s.cells[r][c] = pick(0, 4) ? fill : random_cell();
        break;
      }
      case 2:
        for (auto& row : s.cells)
          for (auto& c : row) c = random_cell();
        break;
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
    switch (profile.glyphs) {
      case term::GlyphSet::utf8: return term::cp437_to_unicode[ch];
      case term::GlyphSet::cp437: if (!control) return term::cp437_to_unicode[ch]; break;
      case term::GlyphSet::ascii: break;
    }
    return static_cast<unsigned char>(term::glyph(ch, term::GlyphSet::ascii)[0]);
  }

  void expect_shows(const termtest::Emulator& emu, const con::Screen& s, int frame) {
    const bool bold_bright = profile.bright == term::Bright::bold;
    int mismatches = 0;
    for (int r = 0; r < screen_rows && mismatches < 5; ++r) {
      for (int c = 0; c < screen_cols && mismatches < 5; ++c) {
        const con::Cell want = s.cells[r][c];
        const VTermScreenCell got = emu.cell(r, c);
        const int fg_idx = ansi_of[want.fg & 7] + (want.fg >= 8 && !bold_bright ? 8 : 0);
        const bool ok = got.chars[0] == expected_char(want.ch) && got.width == 1 &&
                        VTERM_COLOR_IS_INDEXED(&got.fg) && VTERM_COLOR_IS_INDEXED(&got.bg) &&
                        got.fg.indexed.idx == fg_idx && got.bg.indexed.idx == ansi_of[want.bg] &&
                        got.attrs.bold == (bold_bright && want.fg >= 8) && !got.attrs.reverse &&
                        !got.attrs.underline && !got.attrs.blink;
        if (!ok) {
          ++mismatches;
          ADD_FAILURE() << "frame " << frame << " row " << r << " col " << c << ": byte " << int(want.ch)
                        << " fg " << int(want.fg) << " bg " << int(want.bg) << " shows U+" << std::hex
                        << got.chars[0] << std::dec << " fg idx " << int(got.fg.indexed.idx) << " bg idx "
                        << int(got.bg.indexed.idx) << " bold " << got.attrs.bold;
        }
      }
    }
    EXPECT_EQ(emu.cursor_visible(), s.cursor_visible) << "frame " << frame;
    if (s.cursor_visible) {
      EXPECT_EQ(emu.cursor().row, s.cursor_y - 1) << "frame " << frame;
      EXPECT_EQ(emu.cursor().col, s.cursor_x - 1) << "frame " << frame;
    }
    EXPECT_EQ(emu.scrolled(), 0) << "frame " << frame;
  }
};

TEST_P(RoundTrip, EmulatorShowsEveryFrameOfRandomSequences) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    rng.seed(seed);
    termtest::Emulator emu(profile.glyphs == term::GlyphSet::cp437 ? termtest::Emulator::Charset::cp437
                                                                   : termtest::Emulator::Charset::utf8);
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

INSTANTIATE_TEST_SUITE_P(Families, RoundTrip, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
