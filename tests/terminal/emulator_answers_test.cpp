// The emulator the terminal tests and the benchmark share answers what the
// program asks of a terminal, as a real one does: here, the size question
// of a terminal that reports no size.
#include <gtest/gtest.h>

#include "support/emulator.h"
#include "terminal/size_report.h"

namespace {

TEST(EmulatorAnswers, SizeQuestionWithItsLastCellOnce) {
  const term::Size sizes[] = {{80, 25}, {80, 24}, {132, 43}};
  for (const term::Size& size : sizes) {
    rwtest::Emulator emu(rwtest::Emulator::Charset::utf8, size.rows, size.cols);
    emu.feed(std::string(term::size_question));
    std::string answer = emu.take_replies();
    EXPECT_EQ(term::take_size_answer(answer), size) << size.cols << "x" << size.rows;
    EXPECT_EQ(answer, "");
    EXPECT_EQ(emu.take_replies(), "") << "an answer is handed back once";
  }
}

TEST(EmulatorAnswers, NothingWhenNothingIsAsked) {
  rwtest::Emulator emu;
  emu.feed("\x1b[2J\x1b[5;10Hdrawn\x1b[44m\x1b[3X");
  EXPECT_EQ(emu.take_replies(), "");
}

}  // namespace
