// The rows whose value is typed in place, one table for every screen: where
// the red placeholder band goes, which one-row window takes the input and
// where the cursor starts, how long a word may be, and what becomes of the
// key that ends the word (read away by the screen, or handed to the menu).
#include <string_view>
#include <vector>

#include "console/console.h"
#include "screens/editor_test.h"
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
    {.name = "MaxSec", .hot_key = "s", .row = 1, .rows = 6,
     .selector = &screens::Selections::security_row, .box = security,
     .setting = "max-sec", .line = 6, .loaded = "ABCDEF", .placeholder = band(5, 3),
     .label = "Max Sec:", .value_col = 26, .screen_row = 9, .shown = 8,
     .input = {.left = 26, .right = 34, .row = 9}, .width = 5, .ends_to_menu = true,
     .typed = "99", .stored = "99"},
    {.name = "VerSec", .hot_key = "s", .row = 2, .rows = 6,
     .selector = &screens::Selections::security_row, .box = security,
     .setting = "ver-sec", .line = 7, .loaded = "GHIJKL", .placeholder = band(5, 3),
     .label = "Ver Sec:", .value_col = 26, .screen_row = 10, .shown = 8,
     .input = {.left = 26, .right = 34, .row = 10}, .width = 5, .ends_to_menu = true,
     .typed = "50", .stored = "50"},
    {.name = "LdStart", .hot_key = "d", .row = 3, .rows = 4,
     .selector = &screens::Selections::long_distance_row, .box = long_distance,
     .setting = "ld-start", .line = 14, .loaded = "ABCDEFG", .placeholder = band(5),
     .label = "LD Start   :", .value_col = 40, .screen_row = 11, .shown = 5,
     .input = {.left = 40, .right = 45, .row = 11}, .width = 5, .ends_to_menu = false,
     .typed = "22:00", .stored = "22:00"},
    {.name = "LdEnd", .hot_key = "d", .row = 4, .rows = 4,
     .selector = &screens::Selections::long_distance_row, .box = long_distance,
     .setting = "ld-end", .line = 15, .loaded = "HIJKLMN", .placeholder = band(5),
     .label = "LD End     :", .value_col = 40, .screen_row = 12, .shown = 5,
     .input = {.left = 40, .right = 45, .row = 12}, .width = 5, .ends_to_menu = false,
     .typed = "6:30", .stored = "6:30"},
    {.name = "ModemInit", .hot_key = "o", .row = 1, .rows = 5,
     .selector = &screens::Selections::modem_row, .box = modem,
     .setting = "modem-init", .line = 3, .loaded = letters.substr(0, 25), .placeholder = band(24),
     .label = "Modem Init :", .value_col = 44, .screen_row = 9, .shown = 25,
     .input = {.left = 44, .right = 68, .row = 9}, .width = 0, .ends_to_menu = false,
     .typed = "ATZ", .stored = "ATZ|"},
    {.name = "DialPrefix", .hot_key = "o", .row = 2, .rows = 5,
     .selector = &screens::Selections::modem_row, .box = modem,
     .setting = "dial-prefix", .line = 4, .loaded = letters.substr(1, 25), .placeholder = band(24),
     .label = "Dial Prefix:", .value_col = 44, .screen_row = 10, .shown = 25,
     .input = {.left = 44, .right = 68, .row = 10}, .width = 0, .ends_to_menu = false,
     .typed = "AT|DT", .stored = "AT|DT"},
    {.name = "DialSuffix", .hot_key = "o", .row = 3, .rows = 5,
     .selector = &screens::Selections::modem_row, .box = modem,
     .setting = "dial-suffix", .line = 5, .loaded = letters.substr(0, 24) + "Z", .placeholder = band(24),
     .label = "Dial Suffix:", .value_col = 44, .screen_row = 11, .shown = 25,
     .input = {.left = 44, .right = 68, .row = 11}, .width = 0, .ends_to_menu = false,
     .typed = "", .stored = "|"},
    {.name = "ModemDelay", .hot_key = "o", .row = 4, .rows = 5,
     .selector = &screens::Selections::modem_row, .box = modem,
     .setting = "modem-delay", .line = 17, .loaded = "ABC", .placeholder = band(3),
     .label = "Modem Delay:", .value_col = 44, .screen_row = 12, .shown = 25,
     .input = {.left = 44, .right = 68, .row = 12}, .width = 3, .ends_to_menu = true,
     .typed = "60", .stored = "60"},
    {.name = "DialAttempts", .hot_key = "o", .row = 5, .rows = 5,
     .selector = &screens::Selections::modem_row, .box = modem,
     .setting = "dial-attempts", .line = 18, .loaded = "A", .placeholder = band(1),
     .label = "Dial Attempts:", .value_col = 46, .screen_row = 13, .shown = 23,
     .input = {.left = 46, .right = 68, .row = 13}, .width = 1, .ends_to_menu = true,
     .typed = "5", .stored = "5"},
    {.name = "MessageBrd", .hot_key = "b", .row = 4, .rows = 5,
     .selector = &screens::Selections::behavior_row, .box = behavior,
     .setting = "message-brd", .line = 16, .loaded = "ABC", .placeholder = band(3),
     .label = "Message Brd:", .value_col = 63, .screen_row = 12, .shown = 9,
     .input = {.left = 63, .right = 71, .row = 12}, .width = 3, .ends_to_menu = false,
     .typed = "12", .stored = "12"},
};;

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

  // What is typed takes the band's first cells, in its colours; the rest of
  // the band stays.
  const std::string start = std::string(c.typed).substr(0, 2);
  if (!start.empty()) {
    run(on_row(c) << key::enter << start);
    EXPECT_EQ(rwtest::glyphs(text_at(c.value_col, c.screen_row, static_cast<int>(c.placeholder.size()))),
              rwtest::glyphs(start + c.placeholder.substr(start.size())));
    EXPECT_TRUE(white_on(4, c.value_col, c.screen_row, static_cast<int>(c.placeholder.size())));
    EXPECT_TRUE(screen().cursor_visible);
    EXPECT_EQ(screen().cursor_x, c.input.left + static_cast<int>(start.size()));
    EXPECT_EQ(screen().cursor_y, c.input.row);
  }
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
