// A box that opens over whatever is on the screen and must leave it exactly
// as it was: every cell, the cursor, the window and the colours are kept
// before the box is drawn and put back when it closes.
#pragma once

#include "console/devices.h"

namespace con {

struct SavedScreen {
  Screen screen;  // the cells and the cursor, shown or hidden
  int win_left, win_top, win_right, win_bottom;
  int fg, bg;
};

SavedScreen save_screen();
void restore_screen(const SavedScreen& saved);

}  // namespace con
