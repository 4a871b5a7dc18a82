// Clicks and the wheel act through the keys the keyboard would give: on the
// bar a click opens its item, on a settings screen it selects a row or acts
// on the selected one, outside an open box it closes the box, and a click
// that means nothing where it lands does nothing.
#include "screens/editor_test.h"

namespace edtest {
namespace {

using Mouse = EditorTest;
using rwtest::click;
using Kind = con::MouseEvent::Kind;

// The bar's items on row 7: the About square in column 2, Security in
// columns 3-12, Long Distance 13-27, Modem 28-34, Behavior 35-44, EXIT/Save
// 45-55.
struct ItemClick {
  int x;
  Box box;
};

TEST_F(Mouse, AClickOnAnItemOpensIt) {
  const ItemClick items[] = {{2, about}, {12, security}, {13, long_distance}, {28, modem}, {44, behavior}};
  for (const ItemClick& c : items) {
    SCOPED_TRACE(c.x);
    run(Keys{} << click(c.x, 7));
    EXPECT_FALSE(status.has_value()) << "the editor ended";
    EXPECT_EQ(open_box(), c.box);
    EXPECT_EQ(bar_item(), c.box);
  }
  // From every selection, EXIT/Save is reached the same way: it saves.
  run(Keys{} << key::left << key::left << click(45, 7));
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(saved_exists());
}

TEST_F(Mouse, ClicksOffTheItemsOfTheBarDoNothing) {
  run(Keys{} << key::right << click(79, 7) << click(40, 20) << click(2, 1)
             << con::MouseEvent{Kind::wheel_down, 40, 7} << con::MouseEvent{Kind::wheel_up, 40, 20});
  EXPECT_FALSE(status.has_value()) << "Esc would have saved and ended";
  EXPECT_EQ(open_box(), none);
  EXPECT_EQ(bar_item(), security);
}

// Long Distance's box spans columns 27-45, rows 8-13; its rows are 9-12.
TEST_F(Mouse, ARowIsSelectedByOneClickAndActedOnByTheNext) {
  run(Keys{} << "D" << click(30, 10));
  EXPECT_EQ(session.selections.long_distance_row, 2);
  EXPECT_EQ(value("verify-only"), "Yes");
  run(Keys{} << "D" << click(30, 10) << click(44, 10));
  EXPECT_EQ(value("verify-only"), "No ");
  EXPECT_EQ(open_box(), long_distance);
  run(Keys{} << "D" << click(30, 12) << click(30, 9));
  EXPECT_EQ(session.selections.long_distance_row, 1) << "up from row 4 to row 1";
  EXPECT_EQ(value("allow-ld"), "No ");
}

TEST_F(Mouse, TheWheelMovesTheSelectionAndTheFrameDoesNothing) {
  run(Keys{} << "D" << con::MouseEvent{Kind::wheel_down, 1, 1} << con::MouseEvent{Kind::wheel_down, 1, 1}
             << con::MouseEvent{Kind::wheel_up, 1, 1} << click(27, 8) << click(45, 11));
  EXPECT_EQ(session.selections.long_distance_row, 2);
  EXPECT_EQ(open_box(), long_distance);
}

TEST_F(Mouse, AClickOutsideAnOpenBoxGoesBackToTheBar) {
  run(Keys{} << "D" << click(10, 20));
  EXPECT_EQ(open_box(), none);
  EXPECT_FALSE(status.has_value());
  run(Keys{} << key::enter << click(60, 9));  // the About box
  EXPECT_EQ(open_box(), none);
  EXPECT_EQ(bar_item(), about);
}

// While a value is typed, clicks mean nothing: the typed text is kept.
TEST_F(Mouse, ClicksWhileTypingAreIgnored) {
  run(Keys{} << "D" << key::down << key::down << key::enter << "2" << click(10, 20) << click(30, 9)
             << con::MouseEvent{Kind::wheel_up, 1, 1} << "1:00" << key::enter << key::enter);
  EXPECT_EQ(value("ld-start"), "21:00");
  EXPECT_EQ(open_box(), long_distance);
}

}  // namespace
}  // namespace edtest
