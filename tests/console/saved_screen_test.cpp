// A box drawn over the screen and taken away again leaves every cell, the
// cursor, the window and the colours as they were, so output after it goes
// on as if the box had never opened.
#include "console/saved_screen.h"

#include "console_env.h"

namespace {

// A picture with something in every state that a box could disturb.
void draw_picture() {
  con::window(1, 1, 80, 25);
  con::textbackground(1);
  con::textcolor(14);
  con::clrscr();
  con::put_cells(1, 25, "row 25 too", 0, 3);
  con::window(10, 5, 40, 12);
  con::textcolor(15);
  con::textbackground(4);
  con::gotoxy(3, 2);
  con::cprintf("%s", "before");
  con::show_cursor(false);
}

TEST_F(ConsoleTest, RestoringPutsBackCellsCursorWindowAndColours) {
  draw_picture();
  const con::Screen before = con::console.screen;
  const con::SavedScreen saved = con::save_screen();

  con::draw_box({.area = {.left = 5, .top = 3, .right = 70, .bottom = 24}, .shadow = true, .colours = {.fg = 0, .bg = 7}});
  con::put_cells(1, 25, "the box's own help line", 15, 4);
  con::gotoxy(4, 4);
  con::show_cursor(true);
  ASSERT_NE(con::console.screen.cells[3][5], before.cells[3][5]) << "the box drew over the picture";

  con::restore_screen(saved);
  for (int row = 0; row < con::screen_rows; ++row) {
    for (int col = 0; col < con::screen_cols; ++col) {
      ASSERT_EQ(con::console.screen.cells[row][col], before.cells[row][col]) << "row " << row + 1 << " col " << col + 1;
    }
  }
  EXPECT_EQ(con::console.screen.cursor_x, before.cursor_x);
  EXPECT_EQ(con::console.screen.cursor_y, before.cursor_y);
  EXPECT_FALSE(con::console.screen.cursor_visible);

  // Writing goes on where it stopped, in the window and colours of before.
  con::cprintf("%s", "!");
  EXPECT_EQ(cell(10 + 2 + 6, 6).ch, '!');
  EXPECT_EQ(cell(10 + 2 + 6, 6).fg, 15);
  EXPECT_EQ(cell(10 + 2 + 6, 6).bg, 4);
  EXPECT_EQ(con::console.win_left, 10);
  EXPECT_EQ(con::console.win_bottom, 12);
}

}  // namespace
