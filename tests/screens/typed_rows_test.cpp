// The rows whose value is typed in place, one table for every screen: where
// the red placeholder band goes, which one-row window takes the input and
// where the cursor starts, how long a word may be, and what becomes of the
// key that ends the word (read away by the screen, or handed to the menu).
#include <string_view>
#include <vector>

#include "console/console.h"
#include "screens/editor_test.h"
#include "settings/record.h"
#include "support/screen_fixture.h"

namespace edtest {
namespace {

struct Window {
  int left, right, row;  // screen coordinates
};

struct TypedRow {
  const char* name;
  const char* hot_key;
  int row;   // on its screen, from 1
  int rows;  // the screen's number of rows
  int screens::Selections::*selector;
  Box box;
  const char* setting;  // its name
  int line;            // the setting's line in the file
  std::string loaded;  // the value the file gives it, wide enough to show what the band covers
  std::string placeholder;
  const char* label;  // drawn just before the value
  int value_col;      // screen column where the value and the band start
  int screen_row;
  int shown;  // columns the row gives the value
  Window input;
  int width;          // token input: the longest word; 0 for a modem string (line input)
  bool ends_to_menu;  // the key that ended the word is left for the menu
  const char* typed;  // typed, then Enter
  const char* stored;
};
void PrintTo(const TypedRow& c, std::ostream* os) { *os << c.name; }

std::string band(int cells, int blanks = 0) { return std::string(cells, '\xB0') + std::string(blanks, ' '); }

// The value as its row shows it: cut or padded with blanks to the row's width.
std::string as_shown(std::string_view value, int shown) {
  std::string s(value.substr(0, shown));
  s.resize(shown, ' ');
  return s;
}

const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

const TypedRow typed_rows[] = {
    {"MaxSec", "s", 1, 6, &screens::Selections::security_row, security, "max-sec",
     6, "ABCDEF", band(5, 3), "Max Sec:", 26, 9, 8, {26, 34, 9}, 5, true, "99", "99"},
    {"VerSec", "s", 2, 6, &screens::Selections::security_row, security, "ver-sec",
     7, "GHIJKL", band(5, 3), "Ver Sec:", 26, 10, 8, {26, 34, 10}, 5, true, "50", "50"},
    {"LdStart", "d", 3, 4, &screens::Selections::long_distance_row, long_distance, "ld-start",
     14, "ABCDEFG", band(5), "LD Start   :", 40, 11, 5, {40, 45, 11}, 5, false, "22:00", "22:00"},
    {"LdEnd", "d", 4, 4, &screens::Selections::long_distance_row, long_distance, "ld-end",
     15, "HIJKLMN", band(5), "LD End     :", 40, 12, 5, {40, 45, 12}, 5, false, "6:30", "6:30"},
    {"ModemInit", "o", 1, 5, &screens::Selections::modem_row, modem, "modem-init",
     3, letters.substr(0, 25), band(24), "Modem Init :", 44, 9, 25, {44, 68, 9}, 0, false, "ATZ", "ATZ|"},
    {"DialPrefix", "o", 2, 5, &screens::Selections::modem_row, modem, "dial-prefix",
     4, letters.substr(1, 25), band(24), "Dial Prefix:", 44, 10, 25, {44, 68, 10}, 0, false, "AT|DT", "AT|DT"},
    {"DialSuffix", "o", 3, 5, &screens::Selections::modem_row, modem, "dial-suffix",
     5, letters.substr(0, 24) + "Z", band(24), "Dial Suffix:", 44, 11, 25, {44, 68, 11}, 0, false, "", "|"},
    {"ModemDelay", "o", 4, 5, &screens::Selections::modem_row, modem, "modem-delay",
     17, "ABC", band(3), "Modem Delay:", 44, 12, 25, {44, 68, 12}, 3, true, "60", "60"},
    {"DialAttempts", "o", 5, 5, &screens::Selections::modem_row, modem, "dial-attempts",
     18, "A", band(1), "Dial Attempts:", 46, 13, 23, {46, 68, 13}, 1, true, "5", "5"},
    {"MessageBrd", "b", 4, 5, &screens::Selections::behavior_row, behavior, "message-brd",
     16, "ABC", band(3), "Message Brd:", 63, 12, 9, {63, 71, 12}, 3, false, "12", "12"},
};

class TypedRows : public EditorTest, public ::testing::WithParamInterface<TypedRow> {
 protected:
  // Opens the row's screen and moves down to the row.
  static Keys on_row(const TypedRow& c) {
    Keys keys;
    keys << c.hot_key;
    for (int k = 1; k < c.row; ++k) keys << key::down;
    return keys;
  }

  // True when `len` cells from column `col` of screen row `row` are white on `bg`.
  bool white_on(int bg, int col, int row, int len) const {
    for (int x = col; x < col + len; ++x) {
      const con::Cell& cell = screen().cells[row - 1][x - 1];
      if (cell.fg != 15 || cell.bg != bg) return false;
    }
    return true;
  }
};

TEST_P(TypedRows, EnterShowsTheBandAndOpensTheInputWindow) {
  const TypedRow& c = GetParam();
  rwtest::write_file("RINGWARD.CFG", cfg_with({{c.line, c.loaded}}));
  run(on_row(c) << key::enter);
  EXPECT_FALSE(status.has_value());
  EXPECT_EQ(rwtest::glyphs(text_at(c.value_col, c.screen_row, c.shown)),
            rwtest::glyphs(c.placeholder + as_shown(c.loaded, c.shown).substr(c.placeholder.size())))
      << "the band covers the start of the value, the rest of the row stays";
  EXPECT_TRUE(white_on(4, c.value_col, c.screen_row, static_cast<int>(c.placeholder.size())));
  EXPECT_TRUE(screen().cursor_visible);
  EXPECT_EQ(screen().cursor_x, c.input.left) << "typing starts at the band's first cell";
  EXPECT_EQ(screen().cursor_y, c.input.row);
  EXPECT_EQ(con::console.win_left, c.input.left);
  EXPECT_EQ(con::console.win_right, c.input.right);
  EXPECT_EQ(con::console.win_top, c.input.row);
  EXPECT_EQ(con::console.win_bottom, c.input.row);
}

// Whether the key that ended the word is read away or handed to the menu,
// the screen is on the same row with the new value, the cursor hidden: a
// pending Enter left for the menu reopens the screen there, and one read
// away does not reopen the input. The next key then belongs to the screen.
TEST_P(TypedRows, TypedThenEnterLeavesTheScreenOnTheRow) {
  const TypedRow& c = GetParam();
  run(on_row(c) << key::enter << c.typed << key::enter);
  EXPECT_FALSE(status.has_value());
  EXPECT_EQ(value(c.setting), c.stored);
  EXPECT_EQ(open_box(), c.box);
  EXPECT_EQ(session.selections.*c.selector, c.row);
  EXPECT_FALSE(screen().cursor_visible) << "the input is closed";
  EXPECT_EQ(text_at(c.value_col, c.screen_row, c.shown), as_shown(c.stored, c.shown));
  EXPECT_TRUE(white_on(4, c.value_col, c.screen_row, c.shown)) << "drawn as the selected row";
  const int label_len = static_cast<int>(std::string_view(c.label).size());
  EXPECT_EQ(text_at(c.value_col - label_len, c.screen_row, label_len), c.label);
  if (c.box == security) {
    EXPECT_EQ(text_at(40, 12, 14), " \xFE = No Change") << "the legend is drawn afresh";
  }

  run(on_row(c) << key::enter << c.typed << key::enter << key::up);
  EXPECT_EQ(open_box(), c.box);
  EXPECT_EQ(session.selections.*c.selector, c.row == 1 ? c.rows : c.row - 1);
  EXPECT_EQ(text_at(c.value_col, c.screen_row, c.shown), as_shown(c.stored, c.shown));
  EXPECT_TRUE(white_on(7, c.value_col, c.screen_row, c.shown)) << "drawn in the normal row colours";

  run(on_row(c) << key::enter << c.typed << key::enter << key::esc);
  EXPECT_EQ(open_box(), none) << "Esc closes the screen rather than cancelling a new input";
  EXPECT_EQ(session.selections.item, c.box);
}

INSTANTIATE_TEST_SUITE_P(Values, TypedRows, ::testing::ValuesIn(typed_rows),
                         [](const auto& info) { return std::string(info.param.name); });

// The rows typed with token input: a word of at most `width` characters.
class TokenRows : public TypedRows {};

std::vector<TypedRow> token_rows() {
  std::vector<TypedRow> rows;
  for (const TypedRow& r : typed_rows) {
    if (r.width > 0) rows.push_back(r);
  }
  return rows;
}

// After the longest word the input waits for one more key, whatever it is;
// that key ends the word and is then read away or handed to the menu, where
// a hot key opens its screen.
TEST_P(TokenRows, FullWordWaitsForOneMoreKey) {
  const TypedRow& c = GetParam();
  const std::string word = letters.substr(0, c.width);
  run(on_row(c) << key::enter << word);
  EXPECT_FALSE(status.has_value());
  EXPECT_EQ(open_box(), c.box) << "still typing";
  EXPECT_EQ(text_at(c.input.left, c.input.row, c.width), word);
  EXPECT_TRUE(screen().cursor_visible);
  EXPECT_EQ(screen().cursor_x, c.input.left + c.width);
  EXPECT_EQ(screen().cursor_y, c.input.row);

  run(on_row(c) << key::enter << word << "x");
  EXPECT_FALSE(status.has_value());
  EXPECT_EQ(value(c.setting), word);
  if (c.ends_to_menu) {
    EXPECT_EQ(open_box(), none) << "the x reached the bar, which ignores it";
    EXPECT_EQ(session.selections.item, c.box);
    EXPECT_EQ(bar_item(), c.box);
    run(on_row(c) << key::enter << word << "b");
    EXPECT_EQ(value(c.setting), word);
    EXPECT_EQ(open_box(), behavior);
  } else {
    EXPECT_EQ(open_box(), c.box);
    EXPECT_EQ(session.selections.*c.selector, c.row);
    EXPECT_FALSE(screen().cursor_visible);
  }
}

INSTANTIATE_TEST_SUITE_P(Values, TokenRows, ::testing::ValuesIn(token_rows()),
                         [](const auto& info) { return std::string(info.param.name); });

using Echo = EditorTest;

// A time fills five of the input window's six columns, so the key after it
// is echoed in the last column, on the box's frame; writing there scrolls the
// one-row window, leaving a red blank. The row is drawn again, the frame
// cell is not: the mark of the echo, under a key the screen then reads away.
TEST_F(Echo, KeyAfterAFullTimeIsEchoedInTheLastColumn) {
  run(Keys{} << "d" << key::up << key::enter << "12345" << "x");
  EXPECT_EQ(value("ld-end"), "12345");
  EXPECT_EQ(open_box(), long_distance);
  EXPECT_EQ(text_at(28, 12, 17), "LD End     :12345");
  EXPECT_EQ(screen().cells[11][44], (con::Cell{' ', 15, 4}));
  EXPECT_EQ(screen().cells[10][44], (con::Cell{179, 15, 7})) << "the frame above is untouched";
}

}  // namespace
}  // namespace edtest
