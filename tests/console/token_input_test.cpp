// Token input: a word of at most N characters, echoed as typed, with the
// editing keys of the program (Backspace, Esc, extended keys, controls).
#include <optional>
#include <string>
#include <vector>

#include "console_env.h"

namespace {

using namespace std::string_literals;
using rwtest::Keys;
namespace key = rwtest::key;

struct TokenCase {
  const char* name;
  int width;
  Keys keys;
  int result;
  std::string value;      // the setting afterwards; it was "OLD"
  int pending;            // the key left pending
  std::vector<int> left;  // keys still waiting in the keyboard
  std::string echo;       // window row 1, columns 1-12; input starts in column 5
  int cursor_x;           // window column of the cursor afterwards
};

const TokenCase token_cases[] = {
    // As typed, without editing keys.
    {"blanks, ABC, Enter", 5, Keys() << "  ABC\r", 1, "ABC", 13, {}, "      ABC   ", 1},
    {"ABCDE then X", 5, Keys() << "ABCDEX", 1, "ABCDE", 'X', {}, "    ABCDEX  ", 11},
    {"arrow ends the word", 5, Keys() << "AB" << key::up, 1, "AB", 0, {72}, "    AB\0     "s, 8},
    {"space ends the word", 5, Keys() << "AB C", 1, "AB", ' ', {'C'}, "    AB      ", 8},
    {"tab ends the word", 5, Keys() << "AB\tC", 1, "AB", '\t', {'C'}, "    AB\t     ", 8},
    {"VT ends the word", 5, Keys() << "AB\vC", 1, "AB", '\v', {'C'}, "    AB\v     ", 8},
    {"FF ends the word", 5, Keys() << "AB\fC", 1, "AB", '\f', {'C'}, "    AB\f     ", 8},
    {"VT, FF and tab lead", 5, Keys() << "\v\f\tAB ", 1, "AB", ' ', {}, "    \v\f\tAB   ", 11},
    {"width 1", 1, Keys() << "AB", 1, "A", 'B', {}, "    AB      ", 7},
    {"Enter before the word", 5, Keys() << "\r\rAB ", 1, "AB", ' ', {}, "AB          ", 4},
    {"code-page bytes", 5, Keys() << "\xB0\xB0 ", 1, "\xB0\xB0", ' ', {}, "    \xB0\xB0      ", 8},
    // Backspace.
    {"backspace erases", 5, Keys() << "AB\bC\r", 1, "AC", 13, {}, "    AC      ", 1},
    {"backspace with nothing stored", 5, Keys() << "\bAB ", 1, "AB", ' ', {}, "    AB      ", 8},
    {"backspace after N stored", 5, Keys() << "ABCDE\bX\r", 1, "ABCDX", 13, {}, "    ABCDX   ", 1},
    {"erased to empty, blanks lead again", 5, Keys() << "A\b  B ", 1, "B", ' ', {}, "      B     ", 9},
    // Esc.
    {"Esc cancels", 5, Keys() << "AB" << key::esc, 0, "OLD", 13, {}, "    AB      ", 7},
    {"Esc after N stored", 5, Keys() << "ABCDE" << key::esc, 0, "OLD", 13, {}, "    ABCDE   ", 10},
    {"Esc before anything", 5, Keys() << key::esc << "Q", 0, "OLD", 13, {'Q'}, "            ", 5},
    // An extended key while nothing is stored.
    {"extended key first", 5, Keys() << key::up, 0, "OLD", 0, {72}, "    \0       "s, 6},
    {"extended key after blanks", 5, Keys() << "  " << key::down, 0, "OLD", 0, {80}, "      \0     "s, 8},
    {"extended key after erasing", 5, Keys() << "A\b" << key::left, 0, "OLD", 0, {75}, "    \0       "s, 6},
    // Other control characters.
    {"controls ignored", 5, Keys() << "A\x01" "B\x1f" "C\r", 1, "ABC", 13, {}, "    ABC     ", 1},
    {"control after N ignored", 5, Keys() << "ABCDE\x01X", 1, "ABCDE", 'X', {}, "    ABCDEX  ", 11},
};

TEST_F(ConsoleTest, TokenInput) {
  for (const TokenCase& c : token_cases) {
    SCOPED_TRACE(c.name);
    restart();
    keyboard.add(c.keys);
    con::window(3, 10, 40, 12);
    con::gotoxy(5, 1);
    const std::optional<std::string> word = con::cscanf(c.width);
    EXPECT_EQ(word.has_value(), c.result == 1);
    EXPECT_EQ(word.value_or("OLD"), c.value);
    EXPECT_EQ(con::console.pending, c.pending);
    std::vector<int> left;
    while (keyboard.left() > 0) left.push_back(keyboard.wait_key());
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(rwtest::row_text(con::console.screen, 10, 3, 12), c.echo);
    EXPECT_EQ(window_x(), c.cursor_x);
    EXPECT_EQ(window_y(), 1);
  }
}

// LF is a blank too; its echo moves the cursor down a row.
TEST_F(ConsoleTest, TokenInputTakesLineFeedAsABlank) {
  keyboard.add(Keys() << "\nAB\nC");
  con::window(3, 10, 40, 12);
  EXPECT_EQ(con::cscanf(5), "AB");
  EXPECT_EQ(con::console.pending, '\n');
  EXPECT_EQ(keyboard.wait_key(), 'C');
  EXPECT_EQ(rwtest::row_text(con::console.screen, 11, 3, 4), "AB  ");
  EXPECT_EQ(window_y(), 3);
}

TEST_F(ConsoleTest, TokenInputTakesThePendingKeyFirstWithoutEcho) {
  keyboard.add(Keys() << "R\r");
  con::ungetch('Q');
  EXPECT_EQ(con::cscanf(5), "QR");
  EXPECT_EQ(rwtest::row_text(con::console.screen, 1, 1, 3), "R  ");
}

}  // namespace
