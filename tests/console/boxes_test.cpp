// Framed boxes and the highlight colours.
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
  EXPECT_EQ(con::child_window_border_dtss(), 0);
  EXPECT_TRUE(rwtest::screen_matches(con::state.screen, fixture("box_shadow.screen")));
}

TEST_F(ConsoleTest, BoxIsLeftAsTheWindowInItsColours) {
  paint_screen(14, 1);
  describe_box(17, 8, 34, 15, 1, 3, 15);
  con::child_window_border_dtss();
  EXPECT_EQ(con::state.win_left, 17);
  EXPECT_EQ(con::state.win_top, 8);
  EXPECT_EQ(con::state.win_right, 34);
  EXPECT_EQ(con::state.win_bottom, 15);
  EXPECT_EQ(con::state.fg, 15);
  EXPECT_EQ(con::state.bg, 3);
  EXPECT_GE(con::wherex(), 1);
  EXPECT_LE(con::wherex(), 18);
  EXPECT_GE(con::wherey(), 1);
  EXPECT_LE(con::wherey(), 8);
}

TEST_F(ConsoleTest, BoxInColumn80ScrollsNothing) {
  paint_screen(15, 1);
  describe_box(61, 5, 80, 10, 0, 4, 14);
  con::child_window_border_dtss();
  EXPECT_TRUE(rwtest::screen_matches(con::state.screen, fixture("box_column80.screen")));
}

TEST_F(ConsoleTest, BoxOverTheWholeScreenScrollsNothing) {
  describe_box(1, 1, 80, 25, 0, 1, 14);
  con::child_window_border_dtss();
  std::string horizontal;
  for (int i = 0; i < 78; ++i) horizontal += "═";
  EXPECT_EQ(rwtest::row_text(con::state.screen, 1, 1, 80), rwtest::cp437("╒" + horizontal + "╕"));
  EXPECT_EQ(rwtest::row_text(con::state.screen, 2, 1, 80), rwtest::cp437("│" + std::string(78, ' ') + "│"));
  EXPECT_EQ(rwtest::row_text(con::state.screen, 24, 1, 80), rwtest::cp437("│" + std::string(78, ' ') + "│"));
  EXPECT_EQ(rwtest::row_text(con::state.screen, 25, 1, 80), rwtest::cp437("╘" + horizontal + "╛"));
}

TEST_F(ConsoleTest, BackgroundBoxClearsTheWholeScreenForItsShadow) {
  paint_screen(7, 2);
  describe_box(1, 1, 80, 24, 1, 9, 14);
  con::child_window_border_dtss();
  EXPECT_TRUE(rwtest::screen_matches(con::state.screen, fixture("background_box.screen")));
}

TEST_F(ConsoleTest, BarsColoursFollowHighlite) {
  struct Case {
    void (*routine)();
    int highlite;
    int bg;
  };
  const Case cases[] = {{con::bars, 0, 3}, {con::bars, 1, 4}, {con::bars2, 0, 7}, {con::bars2, 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.routine == con::bars ? "bars" : "bars2") << " highlite " << c.highlite);
    restart();
    con::textcolor(0);
    con::highlite = c.highlite;
    c.routine();
    EXPECT_EQ(con::state.fg, 15);
    EXPECT_EQ(con::state.bg, c.bg);
  }
}

}  // namespace
