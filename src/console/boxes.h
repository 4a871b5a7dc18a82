// Framed boxes from the box descriptor, the highlight colours of bar items and
// screen rows, and the cursor's shape.
#pragma once

namespace con {

// The box descriptor: set before each child_window_border_dtss().
struct BoxDescriptor {
  int left = 1, top = 1, right = 80, bottom = 25;
  int shadow = 0;
  int bkcolor = 0;
  int fgcolor = 7;
};
extern BoxDescriptor box;

// 1 while the item or row being drawn is the selected one.
extern int highlite;

// Draws the framed box the descriptor describes; leaves the box as the active
// window with fgcolor on bkcolor. Returns 0.
int child_window_border_dtss();

// White on red when highlite, else white on cyan (menu bar items).
void bars();
// White on red when highlite, else white on light grey (screen rows).
void bars2();

// 0 hides the cursor, 1 shows it, -1 restores the standard shape. Returns the
// shape in force before the call.
unsigned short cursor(int flag);

}  // namespace con
