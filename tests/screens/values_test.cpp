// Changing values: the toggles and cycles, typed words and modem strings.
#include <string_view>

#include "screens/editor_test.h"
#include "settings/catalog.h"

namespace edtest {
namespace {

using Values = EditorTest;

// One row that Enter changes in place: the file gives the setting `start` on `line`, `keys` open
// its screen with that row selected, and after `enters` presses of Enter the row must show
// `result` and the saved file must hold it.
struct ToggleCase {
  const char* name;
  int line;           // the setting's line in the file
  const char* start;  // its value there
  Keys keys;          // opening the screen on the row
  int enters;
  std::string_view result;
  const char* label;    // drawn just before the value
  int col, row, shown;  // where the row shows the value, and its width
};
// gtest prints each case by its `name`, so a failure names e.g. LanguageTwice rather than dumping
// the struct's bytes.
void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.name; }


class Toggles : public EditorTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(Toggles, EnterChangesTheValue) {
  const ToggleCase& c = GetParam();
  rwtest::write_file("RINGWARD.CFG", cfg_with({{c.line, c.start}}));
  Keys keys = c.keys;
  for (int i = 0; i < c.enters; ++i) keys << key::enter;
  run(keys);
  EXPECT_FALSE(status.has_value());
  EXPECT_NE(open_box(), none) << "a toggle never ends its screen";
  // The result is padded with blanks to the row's width, so "Yes" with a width of 5 is compared as
  // "Yes  " after the label "Allow LD   :".
  std::string shown(c.result);
  shown.resize(c.shown, ' ');
  const int label_len = static_cast<int>(std::string_view(c.label).size());
  EXPECT_EQ(text_at(c.col - label_len, c.row, label_len + c.shown), c.label + shown)
      << "the rows are redrawn after the last Enter";
  // The same keys are run with Esc and "e" added, so the saved file is checked from the state the
  // screen showed.
  run(keys << key::esc << "e");
  ASSERT_EQ(status, 0);
  EXPECT_EQ(saved(), cfg_with({{c.line, std::string(c.result)}}));
}

// Cases copy these and add arrows: Keys(be) << key::up wraps to Behavior's fifth row, drawn on
// screen row 8 + 5 = 13, which is Dupe Checks.
const Keys ld = Keys{} << "d";
const Keys be = Keys{} << "b";

// A value that, blanks around it aside, is none of the words in any case
// gets the setting's default back.
std::string_view default_of(std::string_view name) { return settings::find(name)->default_value; }

// Each Enter steps to the setting's next word and wraps: Language goes English, Francais, ASK,
// then English again after three Enters. A value matching no word in any case, such as "German" or
// "xNo", gets the default.
const ToggleCase toggle_cases[] = {
    {"AllowLdOn", 12, "No ", ld, 1, "Yes", "Allow LD   :", 40, 9, 5},
    {"AllowLdOnAndOff", 12, "No ", ld, 2, "No ", "Allow LD   :", 40, 9, 5},
    {"VerifyOnlyOff", 13, "Yes", Keys(ld) << key::down, 1, "No ", "Verify Only:", 40, 10, 5},
    {"WordInsideOtherTextGetsTheDefault", 12, "xNo", ld, 1, default_of("allow-ld"), "Allow LD   :", 40, 9, 5},
    {"OtherCaseStepsOnFromItsWord", 12, "yes", ld, 1, "No ", "Allow LD   :", 40, 9, 5},
    {"OtherCaseAfterABlank", 13, " nO", Keys(ld) << key::down, 1, "Yes", "Verify Only:", 40, 10, 5},
    {"EmptyGetsTheDefault", 13, "", Keys(ld) << key::down, 1, default_of("verify-only"), "Verify Only:", 40, 10, 5},
    {"LogoffFail", 19, "Yes", be, 1, "No ", "Logoff Fail:", 63, 9, 9},
    {"AllowDupes", 20, "Yes", Keys(be) << key::down, 1, "No ", "Allow Dupes:", 63, 10, 9},
    {"LanguageOnce", 22, "English  ", Keys(be) << key::up << key::up << key::up, 1, "Francais", "Language   :", 63, 11, 9},
    {"LanguageTwice", 22, "English  ", Keys(be) << key::down << key::down, 2, "ASK     ", "Language   :", 63, 11, 9},
    {"LanguageRoundTrip", 22, "English  ", Keys(be) << key::down << key::down, 3, "English ", "Language   :", 63, 11, 9},
    {"UnknownLanguageGetsTheDefault", 22, "German", Keys(be) << key::down << key::down, 1, default_of("language"), "Language   :", 63, 11, 9},
    {"LanguageInCapitals", 22, "FRANCAIS", Keys(be) << key::down << key::down, 1, "ASK     ", "Language   :", 63, 11, 9},
    {"UserFileToInternal", 21, "USERS.BBS", Keys(be) << key::up, 1, "Internal ", "Dupe Checks:", 63, 13, 9},
    {"InternalToUserFile", 21, "Internal ", Keys(be) << key::up, 1, "USERS.BBS", "Dupe Checks:", 63, 13, 9},
    {"UserFileInLowerCase", 21, "users.bbs", Keys(be) << key::up, 1, "Internal ", "Dupe Checks:", 63, 13, 9},
    {"UnknownSourceGetsTheDefault", 21, "users", Keys(be) << key::up, 1, default_of("dupe-checks"), "Dupe Checks:", 63, 13, 9},
};

INSTANTIATE_TEST_SUITE_P(Values, Toggles, ::testing::ValuesIn(toggle_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A blank handed to the menu leaves the bar waiting over an empty work area.
TEST_F(Values, WordEndedByABlankLeavesTheBarWaiting) {
  // Enter opens Max Sec's input; the blank ends "25" and, since Max Sec hands its ending key to
  // the menu, the bar is left on item 2 with no box open.
  run(Keys{} << "s" << key::enter << "25" << key::space);
  EXPECT_EQ(value("max-sec"), "25");
  EXPECT_EQ(open_box(), none);
  EXPECT_EQ(bar_item(), 2);
}

TEST_F(Values, EscWhileTypingKeepsTheValue) {
  // The input reads the Esc away, so the loaded "10    " stays and the Security box stays open.
  run(Keys{} << "s" << key::enter << "77" << key::esc);
  EXPECT_EQ(value("max-sec"), "10    ");
  EXPECT_EQ(open_box(), security) << "Esc must not reach the menu, where it would save";
  EXPECT_FALSE(saved_exists());
}

// `typed` holds the keys after Enter opens the Dial Prefix input; `stored` holds the value
// expected afterwards.
struct ModemCase {
  const char* name;
  Keys typed;
  std::string stored;
};
void PrintTo(const ModemCase& c, std::ostream* os) { *os << c.name; }


class ModemStrings : public EditorTest, public ::testing::WithParamInterface<ModemCase> {};

TEST_P(ModemStrings, StoredWithTheBar) {
  const ModemCase& c = GetParam();
  // Down then Enter opens the input on modem row 2; the typed keys are passed as their codes.
  run(Keys{} << "o" << key::down << key::enter << c.typed.codes());
  EXPECT_EQ(value("dial-prefix"), c.stored);
  EXPECT_LE(value("dial-prefix").size(), 25u);
  EXPECT_EQ(open_box(), modem) << "the screen goes on";
  EXPECT_EQ(session.selections.modem_row, 2);
  EXPECT_FALSE(screen().cursor_visible);
}

// The input takes at most 24 characters, and a bar is appended only when none was typed: 24 A's
// store as 25 bytes, while 23 C's, a bar and "DD" store as 24, the D's refused. Esc keeps the
// file's "ATDP" padded to 25.
const ModemCase modem_cases[] = {
    {"BarAppended", Keys{} << "ATZ" << key::enter, "ATZ|"},
    {"BarTypedIsKept", Keys{} << "AT|Z" << key::enter, "AT|Z"},
    {"EmptyLineIsABar", Keys{} << key::enter, "|"},
    {"BlanksKept", Keys{} << " AT DT " << key::enter, " AT DT |"},
    {"BackspaceErases", Keys{} << "ATX" << key::backspace << "Z" << key::enter, "ATZ|"},
    {"LongestTyped", Keys{} << std::string(24, 'A') << key::enter, std::string(24, 'A') + "|"},
    {"LongerRefused", Keys{} << std::string(30, 'B') << key::enter, std::string(24, 'B') + "|"},
    {"LongestWithBar", Keys{} << std::string(23, 'C') << "|" << "DD" << key::enter, std::string(23, 'C') + "|"},
    {"EscKeepsTheOldValue", Keys{} << "ATZ" << key::esc, "ATDP                     "},
    {"ArrowsIgnored", Keys{} << "AT" << key::left << key::right << "Z" << key::enter, "ATZ|"},
};

INSTANTIATE_TEST_SUITE_P(Values, ModemStrings, ::testing::ValuesIn(modem_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Values, RefusedKeysRingTheBell) {
  // 26 A's: the input takes 24 and each of the 2 refused keys rings the bell once, leaving a blank
  // after the A's.
  run(Keys{} << "o" << key::enter << std::string(26, 'A'));
  EXPECT_EQ(display.bells, 2);
  EXPECT_EQ(text_at(44, 9, 25), std::string(24, 'A') + " ");
}

TEST_F(Values, ModemStringsStayInsideTheirWindow) {
  // The 24 A's fill columns 44 to 67 and the appended bar lands in column 68, the window's last,
  // so the box's top border on row 8 is unchanged.
  run(Keys{} << "o" << key::enter << std::string(24, 'A') << key::enter);
  EXPECT_EQ(text_at(31, 8, 39), "\xD5" + std::string(37, '\xCD') + "\xB8") << "the box did not scroll";
  EXPECT_EQ(text_at(32, 9, 37), "Modem Init :" + std::string(24, 'A') + "|");
}

}  // namespace
}  // namespace edtest
