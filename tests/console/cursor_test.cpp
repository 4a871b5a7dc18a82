// The cursor-shape state machine and what the display sees of it.
#include <vector>

#include "console_env.h"

namespace {

struct CursorCase {
  const char* name;
  unsigned short start_shape;  // saved shape before the calls
  std::vector<int> flags;
  std::vector<unsigned short> returns;
  unsigned short shape;  // saved shape afterwards
  bool visible;
  int shape_sets;  // shapes that reached the display
  int last_flag;
};

const CursorCase cursor_cases[] = {
    {"two hides reach the display once", 0x0607, {0, 0}, {0x0607, 0x2607}, 0x2607, false, 1, 0},
    {"hide then reset", 0x0607, {0, -1}, {0x0607, 0x2607}, 0x0607, true, 2, -1},
    {"reset ignores an odd saved shape", 0x0D0E, {0, -1}, {0x0D0E, 0x2D0E}, 0x0607, true, 2, -1},
    {"hide then show keeps the shape", 0x0D0E, {0, 1}, {0x0D0E, 0x2D0E}, 0x0D0E, true, 2, 1},
    {"show at start still applies", 0x0607, {1}, {0x0607}, 0x0607, true, 1, 1},
    {"reset at start does nothing", 0x0607, {-1}, {0x0607}, 0x0607, true, 0, -1},
    {"exit after start-up", 0x0607, {0, 1, -1}, {0x0607, 0x2607, 0x0607}, 0x0607, true, 3, -1},
    {"other flag refused, state kept", 0x0607, {0, 5, 0}, {0x0607, 0, 0x2607}, 0x2607, false, 1, 0},
    {"other flag first", 0x0607, {2, -1}, {0, 0x0607}, 0x0607, true, 0, -1},
};

TEST_F(ConsoleTest, CursorStateMachine) {
  for (const CursorCase& c : cursor_cases) {
    SCOPED_TRACE(c.name);
    restart();
    con::state.cursor_shape = c.start_shape;
    std::vector<unsigned short> returns;
    for (int flag : c.flags) returns.push_back(con::cursor(flag));
    EXPECT_EQ(returns, c.returns);
    EXPECT_EQ(con::state.cursor_shape, c.shape);
    EXPECT_EQ(con::state.screen.cursor_visible, c.visible);
    EXPECT_EQ(con::state.shape_sets, c.shape_sets);
    EXPECT_EQ(con::state.last_flag, c.last_flag);
  }
}

TEST_F(ConsoleTest, DisplayShowsTheCursorAsTheShapeSays) {
  con::cursor(0);
  EXPECT_THROW(con::getch(), rwtest::ScriptEnd);
  EXPECT_FALSE(display.last.cursor_visible);
  con::cursor(1);
  EXPECT_THROW(con::getch(), rwtest::ScriptEnd);
  EXPECT_TRUE(display.last.cursor_visible);
}

}  // namespace
