// Key reads, the pending key, and when and what the display is shown.
#include "console_env.h"

namespace {

using rwtest::Keys;
namespace key = rwtest::key;

// An extended key is read as 0 and then its scan code, here 72 for Up; Enter is 13.
TEST_F(ConsoleTest, GetchGivesKeysInOrderWithExtendedKeysInTwoHalves) {
  keyboard.add(Keys() << "a" << key::up << key::enter);
  EXPECT_EQ(con::getch(), 'a');
  EXPECT_EQ(con::getch(), 0);
  EXPECT_EQ(con::getch(), 72);
  EXPECT_EQ(con::getch(), 13);
}

// A key given to ungetch is read before anything from the keyboard, and is gone once read.
TEST_F(ConsoleTest, PendingKeyComesFirstAndOnlyOnce) {
  keyboard.add(Keys() << "b");
  con::ungetch('a');
  EXPECT_EQ(con::getch(), 'a');
  EXPECT_EQ(con::getch(), 'b');
}

// While a key is pending, a second ungetch does nothing, so 'b' is lost and 'c' follows 'a'. Once
// the pending key is read, ungetch works again, and 0 is held as a key, distinct from "none".
TEST_F(ConsoleTest, SecondUngetchIsRefused) {
  keyboard.add(Keys() << "ce");
  con::ungetch('a');
  con::ungetch('b');
  EXPECT_EQ(con::getch(), 'a');
  EXPECT_EQ(con::getch(), 'c');
  con::ungetch(0);  // a pending 0 is a key like any other
  con::ungetch('d');
  EXPECT_EQ(con::getch(), 0);
  EXPECT_EQ(con::getch(), 'e');
}

// presents counts display updates. Only a getch that has to wait on the keyboard presents, and the
// script running out, ScriptEnd, stands for that wait. After "12" the cursor is in column 3.
TEST_F(ConsoleTest, DisplayIsShownOnlyWhenAReadWouldWait) {
  keyboard.add(Keys() << "ab");
  con::putch('1');
  EXPECT_EQ(con::getch(), 'a');  // the key was there: nothing shown
  con::ungetch('z');
  EXPECT_EQ(con::getch(), 'z');  // a pending key: nothing shown
  EXPECT_EQ(con::getch(), 'b');
  EXPECT_EQ(display.presents, 0);
  con::putch('2');
  EXPECT_THROW(con::getch(), rwtest::ScriptEnd);  // would wait
  EXPECT_EQ(display.presents, 1);
  EXPECT_EQ(rwtest::row_text(display.last, 1, 1, 3), "12 ");
  EXPECT_EQ(display.last.cursor_x, 3);
  EXPECT_EQ(display.last.cursor_y, 1);
}

// Whether the cursor is hidden reaches the display only with the next present.
TEST_F(ConsoleTest, DisplayShowsTheCursorOnlyWhenShown) {
  con::show_cursor(false);
  EXPECT_THROW(con::getch(), rwtest::ScriptEnd);
  EXPECT_FALSE(display.last.cursor_visible);
  con::show_cursor(true);
  EXPECT_THROW(con::getch(), rwtest::ScriptEnd);
  EXPECT_TRUE(display.last.cursor_visible);
}

// The display gets screen coordinates: window column 3 from left 10 is 10 + 3 - 1 = 12, and window
// row 2 from top 5 is 5 + 2 - 1 = 6.
TEST_F(ConsoleTest, PresentedCursorIsInScreenCoordinates) {
  con::window(10, 5, 20, 8);
  con::gotoxy(3, 2);
  EXPECT_THROW(con::getch(), rwtest::ScriptEnd);
  EXPECT_EQ(display.last.cursor_x, 12);
  EXPECT_EQ(display.last.cursor_y, 6);
}

}  // namespace
