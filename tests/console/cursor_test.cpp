// What the display sees of the cursor.
#include "console_env.h"

namespace {

TEST_F(ConsoleTest, DisplayShowsTheCursorOnlyWhenShown) {
  con::show_cursor(false);
  EXPECT_THROW(con::getch(), rwtest::ScriptEnd);
  EXPECT_FALSE(display.last.cursor_visible);
  con::show_cursor(true);
  EXPECT_THROW(con::getch(), rwtest::ScriptEnd);
  EXPECT_TRUE(display.last.cursor_visible);
}

}  // namespace
