// Line input: a line edited in place, with a length limit.
#include <optional>
#include <string>
#include <vector>

#include "console_env.h"

namespace {

using rwtest::Keys;
namespace key = rwtest::key;

// One row of the gets table. A result of 1 means gets returned a line; 0 means it returned none,
// so the test reads "OLD" in its place.
struct LineCase {
  const char* name;
  std::size_t max_len;
  // Fed to the scripted keyboard in order; the echo and the cursor follow from them.
  Keys keys;
  int result;
  std::string value;      // the setting afterwards; it was "OLD"
  std::vector<int> left;  // keys still waiting in the keyboard
  std::string echo;       // window row 1, columns 1-12; input starts in column 5
  int cursor_x;           // window column of the cursor afterwards
  // Bells the display received; each key refused at the length limit rings one.
  int bells;
};

// Worked limits: at 3, "abcdef" stores abc and refuses d, e and f (3 bells); "abcd\bxy" refuses d,
// erases c, stores x and refuses y (2 bells); at 0 both letters are refused. The cursor starts in
// column 5, so "hello" leaves it in column 10.
const LineCase line_cases[] = {
    {"typed line", 20, Keys() << "hello\r", 1, "hello", {}, "    hello   ", 10, 0},
    {"blanks are text", 20, Keys() << "  a b \r", 1, "  a b ", {}, "      a b   ", 11, 0},
    {"code-page bytes", 20, Keys() << "\xB0|\r", 1, "\xB0|", {}, "    \xB0|      ", 7, 0},
    {"Enter at once", 20, Keys() << "\r", 1, "", {}, "            ", 5, 0},
    {"backspace erases", 20, Keys() << "ab\bc\r", 1, "ac", {}, "    ac      ", 7, 0},
    {"backspace on nothing", 20, Keys() << "\bab\r", 1, "ab", {}, "    ab      ", 7, 0},
    {"erased to empty", 20, Keys() << "ab\b\b\r", 1, "", {}, "            ", 5, 0},
    {"Esc cancels", 20, Keys() << "ab" << key::esc << "Z", 0, "OLD", {'Z'}, "    ab      ", 7, 0},
    {"extended keys ignored", 20, Keys() << "a" << key::up << "b" << key::del << "\r", 1, "ab", {}, "    ab      ", 7, 0},
    {"controls ignored", 20, Keys() << "a\x01\tb\x1f\r", 1, "ab", {}, "    ab      ", 7, 0},
    {"limit refuses each key over it with a bell", 3, Keys() << "abcdef\r", 1, "abc", {}, "    abc     ", 8, 3},
    {"at the limit, extended keys and controls are ignored, not refused", 3,
     Keys() << "abc" << key::up << "\x01" << key::del << "\r", 1, "abc", {}, "    abc     ", 8, 0},
    {"backspace makes room", 3, Keys() << "abcd\bxy\r", 1, "abx", {}, "    abx     ", 8, 2},
    {"limit 0", 0, Keys() << "ab\r", 1, "", {}, "            ", 5, 2},
};

TEST_F(ConsoleTest, LineInput) {
  for (const LineCase& c : line_cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a fresh console, so keys, bells and screen contents from one row never reach
    // the next.
    restart();
    keyboard.add(c.keys);
    // Window row 1 is screen row 10, starting in column 3, so the echo is read as 12 cells from
    // screen column 3.
    con::window(3, 10, 40, 12);
    con::gotoxy(5, 1);
    const std::optional<std::string> line = con::gets(c.max_len);
    EXPECT_EQ(line.has_value(), c.result == 1);
    EXPECT_EQ(line.value_or("OLD"), c.value);
    // gets never leaves a pending key, not even when it ends on Esc; the key after Esc stays
    // unread in the keyboard.
    EXPECT_EQ(con::console.pending, -1);
    std::vector<int> left;
    while (keyboard.left() > 0) left.push_back(keyboard.wait_key());
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(rwtest::row_text(con::console.screen, 10, 3, 12), c.echo);
    EXPECT_EQ(window_x(), c.cursor_x);
    EXPECT_EQ(display.bells, c.bells);
  }
}

// The pending 'a' counts as typed before the keyboard's "b" and Enter.
TEST_F(ConsoleTest, LineInputTakesAPendingKeyFirst) {
  keyboard.add(Keys() << "b\r");
  con::ungetch('a');
  EXPECT_EQ(con::gets(5), "ab");
}

}  // namespace
