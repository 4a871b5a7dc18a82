// The boxes of the screens, the shared row selection, and the chain of
// neighbours that Left and Right walk.
#include <pthread.h>

#include "screens/editor_test.h"

namespace edtest {
namespace {

using Screens = EditorTest;

struct BoxCase {
  const char* name;
  Keys keys;
  const char* fixture;
  Box box;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }


class Boxes : public EditorTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(Boxes, DrawnAsWritten) {
  run(GetParam().keys);
  EXPECT_EQ(compare(GetParam().fixture), "");
  EXPECT_EQ(open_box(), GetParam().box);
  EXPECT_FALSE(screen().cursor_visible);
}

const BoxCase box_cases[] = {
    {"About", Keys{} << key::enter, "about.screen", about},
    {"Security", Keys{} << "s", "security.screen", security},
    {"LongDistance", Keys{} << "d", "long_distance.screen", long_distance},
    {"Modem", Keys{} << "o", "modem.screen", modem},
    {"Behavior", Keys{} << "b", "behavior.screen", behavior},
};

INSTANTIATE_TEST_SUITE_P(Screens, Boxes, ::testing::ValuesIn(box_cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SelectionCase {
  const char* name;
  const char* hot_key;
  int rows;
  int screens::Selections::*selector;
  int left, top;  // the box's top-left corner
  int width;      // the rows' width
};
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }


class Selection : public EditorTest, public ::testing::WithParamInterface<SelectionCase> {
 protected:
  // True when box row `row` (1 to n) is drawn white on red and the others not.
  bool highlighted_only(int row) {
    const SelectionCase& c = GetParam();
    for (int k = 1; k <= c.rows; ++k) {
      for (int x = c.left + 1; x <= c.left + c.width; ++x) {
        if ((screen().cells[c.top + k - 1][x - 1].bg == 4) != (k == row)) return false;
      }
    }
    return true;
  }
};

TEST_P(Selection, UpFromFirstRowSelectsLast) {
  const SelectionCase& c = GetParam();
  run(Keys{} << c.hot_key << key::up);
  EXPECT_EQ(session.selections.*c.selector, c.rows);
  EXPECT_TRUE(highlighted_only(c.rows));
}

TEST_P(Selection, DownFromLastRowSelectsFirst) {
  const SelectionCase& c = GetParam();
  Keys keys;
  keys << c.hot_key;
  for (int i = 0; i < c.rows; ++i) keys << key::down;
  run(keys);
  EXPECT_EQ(session.selections.*c.selector, 1);
  EXPECT_TRUE(highlighted_only(1));
}

// Capital H and P are Up and Down, as their codes are the scan codes.
TEST_P(Selection, CapitalLettersMoveToo) {
  const SelectionCase& c = GetParam();
  run(Keys{} << c.hot_key << "PPH");
  EXPECT_EQ(session.selections.*c.selector, 2);
  EXPECT_TRUE(highlighted_only(2));
}

TEST_P(Selection, ScreenReopensOnTheRowItWasLeftOn) {
  const SelectionCase& c = GetParam();
  run(Keys{} << c.hot_key << key::down << key::down << key::esc << key::right << key::left << key::enter);
  EXPECT_EQ(open_box(), static_cast<Box>(session.selections.item));
  EXPECT_EQ(session.selections.*c.selector, 3);
  EXPECT_TRUE(highlighted_only(3));
}

TEST_P(Selection, EscEndsToTheMenu) {
  const SelectionCase& c = GetParam();
  run(Keys{} << c.hot_key << key::down << key::esc);
  EXPECT_EQ(open_box(), none);
  EXPECT_FALSE(saved_exists());
  EXPECT_EQ(text_at(2, 8, 78), std::string(78, ' '));
}

TEST_P(Selection, OtherKeysOnlyRedraw) {
  const SelectionCase& c = GetParam();
  run(Keys{} << c.hot_key << key::down << "x" << key::space << 0 << key::del);
  EXPECT_NE(open_box(), none);
  EXPECT_EQ(session.selections.*c.selector, 2);
}

const SelectionCase selection_cases[] = {
    {"Security", "s", 6, &screens::Selections::security_row, 17, 8, 16},
    {"LongDistance", "d", 4, &screens::Selections::long_distance_row, 27, 8, 17},
    {"Modem", "o", 5, &screens::Selections::modem_row, 31, 8, 37},
    {"Behavior", "b", 5, &screens::Selections::behavior_row, 50, 8, 21},
};

INSTANTIATE_TEST_SUITE_P(Screens, Selection, ::testing::ValuesIn(selection_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The chain: About, Security, Long Distance, Modem, Behavior.
TEST_F(Screens, RightWalksTheChain) {
  const Box chain[] = {security, long_distance, modem, behavior};
  Keys keys;
  keys << key::enter;  // About
  for (Box box : chain) {
    keys << key::right;
    SCOPED_TRACE(box);
    run(keys);
    EXPECT_EQ(open_box(), box);
    EXPECT_EQ(session.selections.item, box);
    EXPECT_EQ(bar_item(), box);
  }
}

// Behavior's Right only moves the bar to EXIT/Save: nothing is saved.
TEST_F(Screens, RightFromBehaviorOnlySelectsExit) {
  run(Keys{} << key::enter << key::right << key::right << key::right << key::right << key::right);
  EXPECT_EQ(open_box(), none);
  EXPECT_EQ(session.selections.item, 6);
  EXPECT_EQ(bar_item(), 6);
  EXPECT_FALSE(saved_exists());
  EXPECT_FALSE(display.closed);
}

TEST_F(Screens, LeftWalksTheChainBackToTheBar) {
  const Box chain[] = {modem, long_distance, security, about};
  Keys keys;
  keys << "b";
  for (Box box : chain) {
    keys << key::left;
    SCOPED_TRACE(box);
    run(keys);
    EXPECT_EQ(open_box(), box);
    EXPECT_EQ(session.selections.item, box);
  }
  run(keys << key::left);  // About's Left: no item selected
  EXPECT_EQ(open_box(), none);
  EXPECT_EQ(bar_item(), 7);
  run(keys << key::left);  // and Left on the bar: EXIT/Save, not opened
  EXPECT_EQ(open_box(), none);
  EXPECT_EQ(bar_item(), 6);
  EXPECT_FALSE(saved_exists());
}

TEST_F(Screens, AboutBoxClosesOnAnyOtherKey) {
  for (const auto& closing : {key::enter, key::esc, key::space, key::down, key::del}) {
    run(Keys{} << key::enter << closing);
    EXPECT_EQ(open_box(), none);
    EXPECT_EQ(session.selections.item, 1);
    EXPECT_FALSE(status.has_value()) << "the About box's key reached the menu";
  }
}

// Walking back and forth must not deepen the stack: the run is made on a
// thread whose stack holds a few hundred frames at most.
struct WalkArgs {
  std::function<void()> body;
};

void* walk_thread(void* arg) {
  static_cast<WalkArgs*>(arg)->body();
  return nullptr;
}

TEST_F(Screens, WalkingBackAndForthKeepsTheStackFlat) {
  Keys keys;
  keys << "d";
  for (int i = 0; i < 20000; ++i) keys << key::right << key::left;
  keys << key::esc << "e";
  WalkArgs args{[&] { run(keys); }};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 256 * 1024);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attr, walk_thread, &args), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(keyboard.left(), 0u);
}

}  // namespace
}  // namespace edtest
