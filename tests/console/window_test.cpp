// Windows, cursor positions, attributes, clears and line insertion.
#include "console_env.h"

namespace {

// Window corners in screen columns and rows, counted from 1.
struct Rect {
  int left, top, right, bottom;
};

// A window must lie within columns 1-80 and rows 1-25, with left not past right and top not below
// bottom. A refused call leaves the earlier window and cursor exactly as they were.
TEST_F(ConsoleTest, WindowOutsideTheScreenOrInsideOutIsIgnored) {
  const Rect refused[] = {
      {3, 2, 82, 25},  // the background box's shadow
      {0, 1, 10, 10}, {1, 0, 10, 10}, {1, 1, 81, 10}, {1, 1, 10, 26},
      {11, 1, 10, 10},  // right before left
      {1, 11, 10, 10},  // bottom above top
  };
  for (const Rect& r : refused) {
    SCOPED_TRACE(testing::Message() << r.left << "," << r.top << "," << r.right << "," << r.bottom);
    restart();
    con::window(5, 6, 40, 20);
    con::gotoxy(3, 4);
    con::window(r.left, r.top, r.right, r.bottom);
    EXPECT_EQ(con::console.win_left, 5);
    EXPECT_EQ(con::console.win_top, 6);
    EXPECT_EQ(con::console.win_right, 40);
    EXPECT_EQ(con::console.win_bottom, 20);
    EXPECT_EQ(window_x(), 3);
    EXPECT_EQ(window_y(), 4);
  }
}

// Accepted windows include the single cell at (80,25) and a single column. Each puts the cursor at
// its top-left corner.
TEST_F(ConsoleTest, WindowTakesItsCornersAndHomesTheCursor) {
  const Rect accepted[] = {{1, 1, 80, 25}, {80, 25, 80, 25}, {2, 8, 79, 23}, {7, 3, 7, 9}};
  for (const Rect& r : accepted) {
    SCOPED_TRACE(testing::Message() << r.left << "," << r.top << "," << r.right << "," << r.bottom);
    restart();
    con::gotoxy(30, 12);
    con::window(r.left, r.top, r.right, r.bottom);
    EXPECT_EQ(con::console.screen.cursor_x, r.left);
    EXPECT_EQ(con::console.screen.cursor_y, r.top);
    EXPECT_EQ(window_x(), 1);
    EXPECT_EQ(window_y(), 1);
  }
}

// Window 10-20 by 5-8 is 11 by 4. Any position outside 1-11 by 1-4 is ignored, and the cursor
// keeps (2,3). The screen position is always 9 + x and 4 + y.
TEST_F(ConsoleTest, GotoxyOutsideTheWindowIsIgnored) {
  struct Case {
    int x, y;
    bool moves;
  };
  // Window of 11 columns by 4 rows.
  const Case cases[] = {{1, 1, true}, {11, 4, true}, {6, 2, true}, {0, 1, false}, {1, 0, false},
                        {12, 1, false}, {1, 5, false}, {-3, -3, false}, {80, 25, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "gotoxy(" << c.x << ", " << c.y << ")");
    restart();
    con::window(10, 5, 20, 8);
    con::gotoxy(2, 3);
    con::gotoxy(c.x, c.y);
    EXPECT_EQ(window_x(), c.moves ? c.x : 2);
    EXPECT_EQ(window_y(), c.moves ? c.y : 3);
    EXPECT_EQ(con::console.screen.cursor_x, 9 + window_x());
    EXPECT_EQ(con::console.screen.cursor_y, 4 + window_y());
  }
}

// Only the low three bits of the background are kept: 9 & 7 = 1, 12 & 7 = 4 and 15 & 7 = 7. The
// foreground 14 is kept whole.
TEST_F(ConsoleTest, TextbackgroundKeepsThreeBitsSoNinePaintsBlue) {
  struct Case {
    int given, bg;
  };
  const Case cases[] = {{0, 0}, {7, 7}, {9, 1}, {12, 4}, {15, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    restart();
    con::window(3, 3, 6, 4);
    con::textcolor(14);
    con::textbackground(c.given);
    con::clrscr();
    for (int row = 3; row <= 4; ++row) {
      for (int col = 3; col <= 6; ++col) EXPECT_EQ(cell(col, row), (con::Cell{' ', 14, static_cast<unsigned char>(c.bg)}));
    }
    // Cells outside the window keep the default Cell a fresh console starts with, so clrscr
    // reaches only the window.
    EXPECT_EQ(cell(2, 3), con::Cell{});  // outside the window
    EXPECT_EQ(cell(7, 4), con::Cell{});
    EXPECT_EQ(cell(3, 5), con::Cell{});
  }
}

TEST_F(ConsoleTest, ClrscrHomesTheCursor) {
  con::window(10, 5, 20, 8);
  con::gotoxy(4, 3);
  con::clrscr();
  EXPECT_EQ(window_x(), 1);
  EXPECT_EQ(window_y(), 1);
}

// Twelve X's are written on row 1 while the window is the whole screen. Window (4,1) in columns
// 3-9 is screen column 6, so clreol blanks columns 6-9 in background 4. Columns 1-5 and 10-12 keep
// their X's and background 0, and the cursor does not move.
TEST_F(ConsoleTest, ClreolClearsFromTheCursorToTheWindowEdge) {
  con::cprintf("%s", "XXXXXXXXXXXX");
  con::window(3, 1, 9, 3);
  con::gotoxy(4, 1);
  con::textbackground(4);
  con::clreol();
  EXPECT_EQ(rwtest::row_text(con::console.screen, 1, 1, 12), "XXXXX    XXX");
  EXPECT_EQ(cell(5, 1).bg, 0);
  EXPECT_EQ(cell(6, 1).bg, 4);
  EXPECT_EQ(cell(9, 1).bg, 4);
  EXPECT_EQ(cell(10, 1).bg, 0);
  EXPECT_EQ(window_x(), 4);
  EXPECT_EQ(window_y(), 1);
}

// Five rows of six letters are written first, while the window is still the whole screen.
TEST_F(ConsoleTest, InslinePushesRowsDownWithinTheWindowAndLosesTheBottomRow) {
  const char* rows[] = {"AAAAAA", "BBBBBB", "CCCCCC", "DDDDDD", "EEEEEE"};
  for (int r = 0; r < 5; ++r) {
    con::gotoxy(1, r + 1);
    con::cprintf("%s", rows[r]);
  }
  // In the window of columns 2-5 and rows 1-4, insline opens a blank row at cursor row 2 in
  // background 2. Rows 2-3 move down inside columns 2-5 only, window row 4 (the D's) is lost, and
  // columns 1 and 6 and row 5 are untouched.
  con::window(2, 1, 5, 4);
  con::gotoxy(3, 2);
  con::textbackground(2);
  con::insline();
  EXPECT_EQ(rwtest::row_text(con::console.screen, 1, 1, 6), "AAAAAA");
  EXPECT_EQ(rwtest::row_text(con::console.screen, 2, 1, 6), "B    B");
  EXPECT_EQ(rwtest::row_text(con::console.screen, 3, 1, 6), "CBBBBC");
  EXPECT_EQ(rwtest::row_text(con::console.screen, 4, 1, 6), "DCCCCD");
  EXPECT_EQ(rwtest::row_text(con::console.screen, 5, 1, 6), "EEEEEE");  // below the window
  EXPECT_EQ(cell(2, 2).bg, 2);
  EXPECT_EQ(cell(1, 2).bg, 0);
  EXPECT_EQ(window_x(), 3);
  EXPECT_EQ(window_y(), 2);
}

// The editor starts afresh on each run: whatever the last run left (window,
// colours, a pending key, a hidden cursor) is gone, and the new devices are
// the ones used.
TEST_F(ConsoleTest, ResetStartsAFreshConsoleOnTheNewDevices) {
  // Leaves every kind of state set before the reset: window, colours, cleared cells, a pending key
  // and a hidden cursor.
  con::window(3, 3, 9, 9);
  con::textcolor(14);
  con::textbackground(4);
  con::clrscr();
  con::ungetch('x');
  con::show_cursor(false);
  rwtest::ScriptKeyboard other;
  other.add(rwtest::Keys() << "k");
  rwtest::RecordingDisplay other_display;
  con::reset(&other, &other_display);
  // The cleared window's cells are back to the default Cell.
  EXPECT_EQ(cell(3, 3), con::Cell{});
  EXPECT_EQ(con::getch(), 'k') << "no pending key, and the new keyboard";
  EXPECT_THROW(con::getch(), rwtest::ScriptEnd);
  // Only the new display is presented to, and its cursor is visible again.
  EXPECT_EQ(other_display.presents, 1);
  EXPECT_TRUE(other_display.last.cursor_visible);
  EXPECT_EQ(display.presents, 0);
  con::putch('a');
  EXPECT_EQ(cell(1, 1), (con::Cell{'a', 7, 0})) << "whole-screen window, light grey on black";
  // Accepted only because the window is the whole screen again.
  con::gotoxy(80, 25);
  EXPECT_EQ(con::console.screen.cursor_x, 80);
}

}  // namespace
