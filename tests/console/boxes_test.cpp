// Framed boxes.
#include "console_env.h"

namespace {

// Shared by the first two tests: columns 17-34 and rows 8-15, with a shadow, foreground 15 on
// background 3, so the second test's cells inside the box must carry 15 and 3.
constexpr con::Box security_sized{.area = {.left = 17, .top = 8, .right = 34, .bottom = 15},
                                  .shadow = true,
                                  .colours = {.fg = 15, .bg = 3}};

// Sets the attribute before clearing so every cell the box leaves alone keeps these colours, which
// lets the fixture show exactly where the frame and shadow wrote.
void paint_screen(int fg, int bg) {
  con::textcolor(fg);
  con::textbackground(bg);
  con::clrscr();
}

TEST_F(ConsoleTest, BoxWithShadowLeavesABlackStripRightAndBelow) {
  paint_screen(14, 1);
  con::draw_box(security_sized);
  EXPECT_TRUE(rwtest::screen_matches(con::console.screen, fixture("box_shadow.screen")));
}

// What is written after the box lands inside it, in the box's colours:
// that is how every screen fills its box.
TEST_F(ConsoleTest, TextAfterTheBoxIsWrittenInsideItInItsColours) {
  paint_screen(14, 1);
  con::draw_box(security_sized);
  // The window draw_box leaves is the box's own area, so window (2,2) is screen column 18, row 9:
  // one cell inside the frame at column 17, row 8.
  con::gotoxy(2, 2);
  con::cprintf("%s", "Max Sec");
  // Nine cells from column 17: the left frame, seven letters, then one cell of the box's blank
  // fill.
  EXPECT_EQ(rwtest::row_text(con::console.screen, 9, 17, 9), rwtest::cp437("│Max Sec "));
  EXPECT_EQ(cell(18, 9), (con::Cell{'M', 15, 3}));
  EXPECT_EQ(cell(25, 9), (con::Cell{' ', 15, 3}));
}

// The right frame lands in column 80, the last one; the fixture shows no row moved.
TEST_F(ConsoleTest, BoxInColumn80ScrollsNothing) {
  paint_screen(15, 1);
  con::draw_box({.area = {.left = 61, .top = 5, .right = 80, .bottom = 10},
                 .shadow = false,
                 .colours = {.fg = 14, .bg = 4}});
  EXPECT_TRUE(rwtest::screen_matches(con::console.screen, fixture("box_column80.screen")));
}

// Row 1 still holding the top frame proves that writing the corner at column 80, row 25 did not
// scroll the screen as a putch there would.
TEST_F(ConsoleTest, BoxOverTheWholeScreenScrollsNothing) {
  con::draw_box({.area = {.left = 1, .top = 1, .right = 80, .bottom = 25},
                 .shadow = false,
                 .colours = {.fg = 14, .bg = 1}});
  std::string horizontal;
  // 78 = 80 columns less the two corners.
  for (int i = 0; i < 78; ++i) horizontal += "═";
  EXPECT_EQ(rwtest::row_text(con::console.screen, 1, 1, 80), rwtest::cp437("╒" + horizontal + "╕"));
  EXPECT_EQ(rwtest::row_text(con::console.screen, 2, 1, 80), rwtest::cp437("│" + std::string(78, ' ') + "│"));
  EXPECT_EQ(rwtest::row_text(con::console.screen, 24, 1, 80), rwtest::cp437("│" + std::string(78, ' ') + "│"));
  EXPECT_EQ(rwtest::row_text(con::console.screen, 25, 1, 80), rwtest::cp437("╘" + horizontal + "╛"));
}

// With rows 1-24 and a shadow, the shadow falls past column 80 and on row 25; the fixture records
// the screen this gives.
TEST_F(ConsoleTest, BackgroundBoxClearsTheWholeScreenForItsShadow) {
  paint_screen(7, 2);
  con::draw_box({.area = {.left = 1, .top = 1, .right = 80, .bottom = 24},
                 .shadow = true,
                 .colours = {.fg = 14, .bg = 9}});
  EXPECT_TRUE(rwtest::screen_matches(con::console.screen, fixture("background_box.screen")));
}

}  // namespace
