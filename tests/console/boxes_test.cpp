// Framed boxes.
#include "console_env.h"

namespace {

void describe_box(int left, int top, int right, int bottom, int shadow, int bkcolor, int fgcolor) {
  con::box = con::BoxDescriptor{left, top, right, bottom, shadow, bkcolor, fgcolor};
}

void paint_screen(int fg, int bg) {
  con::textcolor(fg);
  con::textbackground(bg);
  con::clrscr();
}

TEST_F(ConsoleTest, BoxWithShadowLeavesABlackStripRightAndBelow) {
  paint_screen(14, 1);
  describe_box(17, 8, 34, 15, 1, 3, 15);
  con::draw_box();
  EXPECT_TRUE(rwtest::screen_matches(con::console.screen, fixture("box_shadow.screen")));
}

// What is written after the box lands inside it, in the box's colours:
// that is how every screen fills its box.
TEST_F(ConsoleTest, TextAfterTheBoxIsWrittenInsideItInItsColours) {
  paint_screen(14, 1);
  describe_box(17, 8, 34, 15, 1, 3, 15);
  con::draw_box();
  con::gotoxy(2, 2);
  con::cprintf("%s", "Max Sec");
  EXPECT_EQ(rwtest::row_text(con::console.screen, 9, 17, 9), rwtest::cp437("│Max Sec "));
  EXPECT_EQ(cell(18, 9), (con::Cell{'M', 15, 3}));
  EXPECT_EQ(cell(25, 9), (con::Cell{' ', 15, 3}));
}

TEST_F(ConsoleTest, BoxInColumn80ScrollsNothing) {
  paint_screen(15, 1);
  describe_box(61, 5, 80, 10, 0, 4, 14);
  con::draw_box();
  EXPECT_TRUE(rwtest::screen_matches(con::console.screen, fixture("box_column80.screen")));
}

TEST_F(ConsoleTest, BoxOverTheWholeScreenScrollsNothing) {
  describe_box(1, 1, 80, 25, 0, 1, 14);
  con::draw_box();
  std::string horizontal;
  for (int i = 0; i < 78; ++i) horizontal += "═";
  EXPECT_EQ(rwtest::row_text(con::console.screen, 1, 1, 80), rwtest::cp437("╒" + horizontal + "╕"));
  EXPECT_EQ(rwtest::row_text(con::console.screen, 2, 1, 80), rwtest::cp437("│" + std::string(78, ' ') + "│"));
  EXPECT_EQ(rwtest::row_text(con::console.screen, 24, 1, 80), rwtest::cp437("│" + std::string(78, ' ') + "│"));
  EXPECT_EQ(rwtest::row_text(con::console.screen, 25, 1, 80), rwtest::cp437("╘" + horizontal + "╛"));
}

TEST_F(ConsoleTest, BackgroundBoxClearsTheWholeScreenForItsShadow) {
  paint_screen(7, 2);
  describe_box(1, 1, 80, 24, 1, 9, 14);
  con::draw_box();
  EXPECT_TRUE(rwtest::screen_matches(con::console.screen, fixture("background_box.screen")));
}

}  // namespace
