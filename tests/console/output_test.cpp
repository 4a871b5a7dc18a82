// Writing characters and formatted text into the active window.
#include <string>

#include "console_env.h"

namespace {

// Bell, backspace, line feed and carriage return only move the cursor or ring. Window 10-20 by 5-8
// gives 11 columns and 4 rows.
TEST_F(ConsoleTest, ControlBytesMoveTheCursorAndWriteNoCell) {
  struct Case {
    int ch;
    int from_x, from_y;
    int to_x, to_y;
    int bells;
  };
  // Window of 11 columns by 4 rows.
  const Case cases[] = {
      {7, 4, 2, 4, 2, 1},   // bell
      {8, 4, 2, 3, 2, 0},   // back one column
      {8, 1, 2, 1, 2, 0},   // not past the left edge
      {10, 4, 2, 4, 3, 0},  // down, same column
      {13, 4, 2, 1, 2, 0},  // to the left edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "putch(" << c.ch << ") at " << c.from_x << "," << c.from_y);
    // Restarts so the bell count and cursor from the last case don't carry over.
    restart();
    con::window(10, 5, 20, 8);
    con::gotoxy(c.from_x, c.from_y);
    con::putch(c.ch);
    EXPECT_EQ(window_x(), c.to_x);
    EXPECT_EQ(window_y(), c.to_y);
    EXPECT_EQ(display.bells, c.bells);
    // Every one of the 25 rows is still blank, so no control byte wrote a cell anywhere.
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(rwtest::row_text(con::console.screen, row, 1, 80), std::string(80, ' '));
  }
}

// Any other byte, even 0 and tab (9), is drawn as a glyph. Window (4,2) is screen (13,6), and the
// cursor moves one column.
TEST_F(ConsoleTest, OtherBytesAreWrittenInTheCurrentAttribute) {
  const int bytes[] = {0, 9, 'A', 0xFE, 0xB0, 255};
  for (int b : bytes) {
    SCOPED_TRACE(b);
    restart();
    con::window(10, 5, 20, 8);
    con::gotoxy(4, 2);
    con::textcolor(14);
    con::textbackground(4);
    con::putch(b);
    EXPECT_EQ(cell(13, 6), (con::Cell{static_cast<unsigned char>(b), 14, 4}));
    EXPECT_EQ(window_x(), 5);
    EXPECT_EQ(window_y(), 2);
  }
}

// Window columns 2-79 are 78 wide, so 78 x's fill window row 1 exactly. The cursor wraps to (1,2),
// and row 9, window row 2, is still blank, so nothing scrolled.
TEST_F(ConsoleTest, FullRowOfAWindowWrapsToTheNextRowWithoutScrolling) {
  con::window(2, 8, 79, 23);
  const std::string row(78, 'x');
  con::cprintf("%s", row.c_str());
  EXPECT_EQ(window_x(), 1);
  EXPECT_EQ(window_y(), 2);
  EXPECT_EQ(rwtest::row_text(con::console.screen, 8, 1, 80), " " + row + " ");
  EXPECT_EQ(rwtest::row_text(con::console.screen, 9, 1, 80), std::string(80, ' '));
}

// The window is 78 by 16, on rows 8-23. 'y' goes to window (77,16), screen (78,23). 'Z' fills the
// last cell (79,23) and is written before the window scrolls, so both move up to row 22. 'T' on
// the top row is lost, and the cursor ends at the start of the new blank bottom row.
TEST_F(ConsoleTest, WritingTheLastCellOfTheLastRowScrollsTheWindow) {
  con::window(2, 8, 79, 23);
  con::gotoxy(1, 1);
  con::putch('T');
  con::gotoxy(77, 16);
  con::putch('y');
  EXPECT_EQ(cell(78, 23).ch, 'y');
  con::putch('Z');
  EXPECT_EQ(cell(2, 7).ch, ' ');  // above the window: untouched
  EXPECT_EQ(cell(2, 8).ch, ' ');  // the top row scrolled away
  EXPECT_EQ(cell(78, 22).ch, 'y');
  EXPECT_EQ(cell(79, 22).ch, 'Z');
  EXPECT_EQ(rwtest::row_text(con::console.screen, 23, 1, 80), std::string(80, ' '));
  EXPECT_EQ(window_x(), 1);
  EXPECT_EQ(window_y(), 16);
}

// The window is 4 by 3. "ABCDEFGH" fills two rows, and "IJKL" fills the third and scrolls. The
// fixture shows that the new blank row takes the current attribute (14 on 4), while the cleared
// cells keep 15 on 2.
TEST_F(ConsoleTest, ScrollBringsInABlankRowInTheCurrentAttribute) {
  con::window(3, 2, 6, 4);
  con::textcolor(15);
  con::textbackground(2);
  con::clrscr();
  con::cprintf("%s", "ABCDEFGH");
  con::textcolor(14);
  con::textbackground(4);
  con::cprintf("%s", "IJKL");
  EXPECT_TRUE(rwtest::screen_matches(con::console.screen, fixture("scroll.screen")));
  EXPECT_EQ(window_x(), 1);
  EXPECT_EQ(window_y(), 3);
}

// A line feed on the bottom row scrolls the window and keeps the column, so "top" on row 1 is gone
// and the cursor stays at (5,3).
TEST_F(ConsoleTest, LineFeedOnTheBottomRowScrolls) {
  con::window(1, 1, 10, 3);
  con::cprintf("%s", "top");
  con::gotoxy(5, 3);
  con::putch(10);
  EXPECT_EQ(rwtest::row_text(con::console.screen, 1, 1, 3), "   ");
  EXPECT_EQ(window_x(), 5);
  EXPECT_EQ(window_y(), 3);
}

// Only %s conversions, with flags, width and precision. Each case starts at the top-left of a
// blank screen.
TEST_F(ConsoleTest, CprintfPadsAndCutsStrings) {
  struct Case {
    const char* format;
    const char* arg;
    const char* out;
  };
  const Case cases[] = {
      {"%-8.8s", "abc", "abc     "},
      {"%-8.8s", "abcdefghij", "abcdefgh"},
      {"%8.8s", "abc", "     abc"},
      {"%8.8s", "abcdefghij", "abcdefgh"},
      {"%s", "Yes", "Yes"},
      {"%5s", "toolong", "toolong"},  // a width alone never cuts
      {"%.2s", "abc", "ab"},
      {"%-3.1s", "abc", "a  "},
      {"%-4s|", "ab", "ab  |"},
      {"[%s]", "", "[]"},
      {"100%% %s", "x", "100% x"},
      {" %s ", "\xFE", " \xFE "},
      {"%s", "a\rb\a\n\b\x1b", "a\rb\a\n\b\x1b"},  // a value's control bytes are glyphs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    restart();
    con::cprintf(c.format, c.arg);
    const std::string out = c.out;
    // The output plus one cell beyond it, so the checks catch padding that runs too far.
    EXPECT_EQ(rwtest::row_text(con::console.screen, 1, 1, static_cast<int>(out.size()) + 1), out + " ");
    EXPECT_EQ(window_x(), static_cast<int>(out.size()) + 1);
    EXPECT_EQ(display.bells, 0);
  }
}

// The window is 6 columns wide. "ab=c  " fills it and wraps to row 2, the CR keeps the cursor at
// the left edge, and 'Z' lands at screen (5,6) in the current colours, leaving the cursor at
// (2,2).
TEST_F(ConsoleTest, CprintfTakesSeveralArgumentsAndWritesAsPutch) {
  con::window(5, 5, 10, 7);
  con::textcolor(15);
  con::textbackground(4);
  con::cprintf("%s=%-3s\r%s", "ab", "c", "Z");  // fills the row and wraps; CR goes to the left edge
  EXPECT_EQ(rwtest::row_text(con::console.screen, 5, 5, 6), "ab=c  ");
  EXPECT_EQ(rwtest::row_text(con::console.screen, 6, 5, 2), "Z ");
  EXPECT_EQ(cell(5, 6), (con::Cell{'Z', 15, 4}));
  EXPECT_EQ(window_x(), 2);
  EXPECT_EQ(window_y(), 2);
}

// An unknown conversion and a trailing lone % are copied as they stand, and the argument is never
// read.
TEST_F(ConsoleTest, CprintfWritesAnUnknownConversionAsItStands) {
  const char* odd = "%d%";  // not a format the program has
  con::cprintf(odd, "unused");
  EXPECT_EQ(rwtest::row_text(con::console.screen, 1, 1, 4), "%d% ");
}

}  // namespace
