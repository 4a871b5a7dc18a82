// The emulator the terminal tests and the benchmark share answers what the
// program asks of a terminal, as a real one does: the size question of a
// terminal that reports no size, whether it repeats a glyph with REP, and
// which kind of terminal it is.
#include <gtest/gtest.h>

#include <vector>

#include "support/emulator.h"
#include "terminal/cursor_report.h"
#include "terminal/mintty_escape_key.h"
#include "terminal/secondary_attributes.h"

namespace {

TEST(EmulatorAnswers, SizeQuestionWithItsLastCellOnce) {
  const term::Size sizes[] = {{80, 25}, {80, 24}, {132, 43}};
  for (const term::Size& size : sizes) {
    rwtest::Emulator emu(rwtest::Emulator::Charset::utf8, size.rows, size.cols);
    emu.feed(std::string(term::size_question));
    std::string answer = emu.take_replies();
    const std::optional<term::CursorReport> report = term::take_cursor_report(answer);
    ASSERT_TRUE(report) << size.cols << "x" << size.rows;
    EXPECT_EQ(term::size_from(*report), size) << size.cols << "x" << size.rows;
    EXPECT_EQ(answer, "");
    EXPECT_EQ(emu.take_replies(), "") << "an answer is handed back once";
  }
}

// The emulator repeats after a glyph outside ASCII as after an ASCII one,
// so the round trips through it may use REP.
TEST(EmulatorAnswers, RepeatQuestionSaysItRepeats) {
  for (const char* glyph : {"\xe2\x95\x90", "="}) {
    rwtest::Emulator emu;
    emu.feed(term::repeat_question(glyph));
    std::string answer = emu.take_replies();
    const std::optional<term::CursorReport> report = term::take_cursor_report(answer);
    ASSERT_TRUE(report) << glyph;
    EXPECT_TRUE(term::repeats(*report)) << glyph << " answered " << report->row << ";" << report->col;
  }
}

// One that ignores REP says so, and shows the glyph once, wherever the
// feeds cut the sequences; every other sequence still counts.
TEST(EmulatorAnswers, OneIgnoringRepSaysItDoesNotRepeat) {
  using E = rwtest::Emulator;
  E asked(E::Charset::cp437, 25, 80, E::Rep::ignored);
  asked.feed(term::repeat_question("\xcd"));
  std::string answer = asked.take_replies();
  const std::optional<term::CursorReport> report = term::take_cursor_report(answer);
  ASSERT_TRUE(report);
  EXPECT_FALSE(term::repeats(*report)) << "answered " << report->row << ";" << report->col;

  const std::vector<std::string> cuts[] = {
      {"\x1b[5;1H=\x1b[9b\x1b[3CX"},
      {"\x1b[5;1H=\x1b", "[9b\x1b[3CX"},
      {"\x1b[5;1H=\x1b[", "9", "b\x1b[3", "CX"},
  };
  for (const std::vector<std::string>& feeds : cuts) {
    E emu(E::Charset::utf8, 25, 80, E::Rep::ignored);
    for (const std::string& f : feeds) emu.feed(f);
    EXPECT_EQ(emu.cell(4, 0).chars[0], static_cast<uint32_t>('='));
    EXPECT_EQ(emu.cell(4, 1).chars[0], 0u) << "nothing repeated";
    EXPECT_EQ(emu.cell(4, 4).chars[0], static_cast<uint32_t>('X')) << "the cursor move after it still counts";
  }
}

// The secondary device attributes: libvterm's own answer, or the one of the
// terminal the emulator stands for, in its place among the other answers.
TEST(EmulatorAnswers, SecondaryAttributesAsLibvtermOrAsTold) {
  const std::string question = std::string(term::secondary_attributes_question) + "\x1b[6n";
  rwtest::Emulator libvterm;
  libvterm.feed(question);
  EXPECT_EQ(libvterm.take_replies(), "\x1b[>0;100;0c\x1b[1;1R");

  rwtest::Emulator mintty;
  mintty.answer_attributes_with("\x1b[>77;30105;0c");
  mintty.feed(question + question);
  std::string answers = mintty.take_replies();
  EXPECT_EQ(answers, "\x1b[>77;30105;0c\x1b[1;1R\x1b[>77;30105;0c\x1b[1;1R");
  EXPECT_EQ(term::take_secondary_attributes(answers), term::mintty_id);
}

TEST(EmulatorAnswers, NothingWhenNothingIsAsked) {
  rwtest::Emulator emu;
  emu.feed("\x1b[2J\x1b[5;10Hdrawn\x1b[44m\x1b[3X");
  EXPECT_EQ(emu.take_replies(), "");
}

}  // namespace
