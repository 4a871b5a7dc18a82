// Start-up screen, the menu bar and the menu loop's rules.
#include "screens/editor_test.h"

namespace edtest {
namespace {

using Menu = EditorTest;

TEST_F(Menu, StartUpScreenWithTheBarsHelpOnRow25) {
  run(Keys{});
  EXPECT_FALSE(status.has_value());
  EXPECT_EQ(compare("startup.screen"), "");
  EXPECT_FALSE(screen().cursor_visible);
  EXPECT_EQ(display.presents, 1);  // shown once, when the bar waits for its first key
}

// The banner names the file given with -f; the usual file reads as the
// fixture has it. A name too long for the title box keeps its end.
TEST_F(Menu, TheBannerNamesTheFile) {
  run(Keys{});
  const std::string usual = text_at(4, 3, 71);
  const std::size_t word = usual.find("settings file RINGWARD.CFG  ");
  ASSERT_NE(word, std::string::npos) << usual;
  ASSERT_EQ(word + 28, usual.size());
  const std::string start = usual.substr(0, word);
  const std::string long_path = "/srv/bbs/nodes/node2/ringward/NODE2.CFG";
  const struct {
    std::string path;
    std::string shown;  // after the banner's start, up to its two closing blanks
  } cases[] = {
      {"NODE2.CFG", "settings file NODE2.CFG   "},
      {"node2/RINGWARD.CFG", "node2/RINGWARD.CFG        "},
      {"nodes/node2/RINGWARD.CFG", "nodes/node2/RINGWARD.CFG  "},
      {"bbs/nodes/node2/RINGWARD.CFG", "...odes/node2/RINGWARD.CFG"},
      {long_path, "..." + long_path.substr(long_path.size() - 23)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    path = c.path;
    run(Keys{});
    ASSERT_EQ(c.shown.size(), 26u);
    EXPECT_EQ(text_at(4, 3, 71), start + c.shown + "  ");
  }
}

TEST_F(Menu, StartUpLoadsTheFileAfterTheDefaults) {
  rwtest::write_file("RINGWARD.CFG", cfg_with({{12, "Yes"}, {6, "5"}, {13, "No "}}));
  run(Keys{});
  EXPECT_EQ(value("allow-ld"), "Yes");
  EXPECT_EQ(value("max-sec"), "5");
  EXPECT_EQ(value("verify-only"), "No ");
}

// Right walks the bar; the fixture of each item spells out its colours.
TEST_F(Menu, BarWithEachItemSelected) {
  for (int item = 1; item <= 6; ++item) {
    SCOPED_TRACE(item);
    Keys keys;
    for (int i = 1; i < item; ++i) keys << key::right;
    run(keys);
    EXPECT_EQ(compare("bar_" + std::to_string(item) + ".screen"), "");
    EXPECT_EQ(session.selections.item, item);
  }
}

TEST_F(Menu, BarWithNoItemSelected) {
  run(Keys{} << key::enter << key::left);  // the About box's Left
  EXPECT_EQ(session.selections.item, 7);
  EXPECT_EQ(compare("bar_7.screen"), "");
  EXPECT_EQ(open_box(), none);
}

struct RuleCase {
  const char* name;
  Keys keys;
  int select;  // the bar's selection afterwards
  Box box;     // the box open afterwards
};
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }


class MenuRules : public EditorTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(MenuRules, SelectAndOpen) {
  const RuleCase& c = GetParam();
  run(c.keys);
  EXPECT_FALSE(status.has_value()) << "the editor ended";
  EXPECT_EQ(session.selections.item, c.select);
  EXPECT_EQ(bar_item(), c.select);
  EXPECT_EQ(open_box(), c.box);
}

const RuleCase rule_cases[] = {
    {"Start", Keys{}, 1, none},
    {"RightMoves", Keys{} << key::right, 2, none},
    {"RightFromSixWrapsToOne", Keys{} << key::left << key::right, 1, none},
    {"LeftFromOneWrapsToSix", Keys{} << key::left, 6, none},
    {"LeftTwice", Keys{} << key::left << key::left, 5, none},
    {"SixRightsComeBack", Keys{} << key::right << key::right << key::right << key::right << key::right << key::right, 1, none},
    {"DownOpensTheSelection", Keys{} << key::right << key::right << key::down, 3, long_distance},
    {"EnterOpensTheSelection", Keys{} << key::right << key::right << key::right << key::enter, 4, modem},
    {"OtherKeyDoesNothing", Keys{} << key::right << "x", 2, none},
    {"CapitalMIsRight", Keys{} << "M", 2, none},
    {"CapitalKIsLeft", Keys{} << "K", 6, none},
    {"CapitalPIsDown", Keys{} << "P", 1, about},
    {"UpDoesNothing", Keys{} << key::right << key::up, 2, none},
    // The no-item position (About box, Left) is a place after EXIT/Save.
    {"RightFromNoItemSelectsOne", Keys{} << key::enter << key::left << key::right, 1, none},
    {"LeftFromNoItemSelectsSix", Keys{} << key::enter << key::left << key::left, 6, none},
    {"EnterFromNoItemOpensAbout", Keys{} << key::enter << key::left << key::enter, 1, about},
    {"AnyKeyFromNoItemSelectsOne", Keys{} << key::enter << key::left << "x", 1, none},
    // Hot keys, and the extended keys whose scan codes equal them.
    {"S", Keys{} << "S", 2, security},
    {"s", Keys{} << "s", 2, security},
    {"Delete", Keys{} << key::del, 2, security},
    {"D", Keys{} << "D", 3, long_distance},
    {"d", Keys{} << "d", 3, long_distance},
    {"F10", Keys{} << key::f10, 3, long_distance},
    {"O", Keys{} << "O", 4, modem},
    {"o", Keys{} << "o", 4, modem},
    {"End", Keys{} << key::end, 4, modem},
    {"B", Keys{} << "B", 5, behavior},
    {"b", Keys{} << "b", 5, behavior},
    {"F8", Keys{} << key::f8, 5, behavior},
    {"HotKeyFromAnywhere", Keys{} << key::left << "d", 3, long_distance},
};

INSTANTIATE_TEST_SUITE_P(Menu, MenuRules, ::testing::ValuesIn(rule_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing opens until Enter, Down or a hot key: each move redraws only the bar.
TEST_F(Menu, MovingLeavesTheWorkAreaBlank) {
  run(Keys{} << key::right << key::right << key::left);
  EXPECT_EQ(session.selections.item, 2);
  EXPECT_EQ(text_at(2, 8, 78), std::string(78, ' '));
  EXPECT_EQ(text_at(2, 23, 78), std::string(78, ' '));
}

}  // namespace
}  // namespace edtest
