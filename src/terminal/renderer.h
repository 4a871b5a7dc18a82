// Turns the console model's screen into the bytes that update a terminal.
// Pure: what the terminal shows now and the screen wanted go in, the bytes
// come out and what the terminal shows is brought up to date.
#pragma once

#include <optional>
#include <string>

#include "console/devices.h"
#include "terminal/cursor_moves.h"
#include "terminal/profile.h"
#include "terminal/sgr.h"

namespace term {

// Where the picture stands on the terminal: its top-left cell (from 0), so
// that a larger terminal shows it centred, and how many of its rows the
// terminal has room for (24 or 25); rows below are never addressed; and the
// terminal's width, past which the surround must keep its default colours.
struct Viewport {
  int top = 0, left = 0;
  int rows = con::screen_rows;
  int cols = con::screen_cols;
};

// What the terminal is known to show. A default-constructed value knows
// nothing, so the next render repaints every cell: the state at start, after
// a resize and after a resume. Cells are the picture's (a blank in colour
// holds the foreground it was drawn in, or one no palette has where an erase
// left it unknown); the cursor is in the terminal's cells.
struct Shown {
  Viewport view;
  con::Cell cells[con::screen_rows][con::screen_cols];
  bool painted = false;
  Place cursor;
  std::optional<Pen> pen;
  std::optional<bool> cursor_visible;
};

// Appends to `out` only what differs between `shown` and `next`: the changed
// cells, reached with the shortest moves and colour changes, then the cursor.
// Appends nothing when nothing differs.
void render(const con::Screen& next, const Profile& profile, Shown& shown, std::string& out);

}  // namespace term
