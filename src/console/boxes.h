// Framed boxes from the box descriptor, and the colours of bar items and
// screen rows, selected or not.
#pragma once

namespace con {

// The box descriptor: set before each draw_box().
struct BoxDescriptor {
  int left = 1, top = 1, right = 80, bottom = 25;
  int shadow = 0;
  int bkcolor = 0;
  int fgcolor = 7;
};
extern BoxDescriptor box;

// Draws the framed box the descriptor describes; leaves the box as the active
// window with fgcolor on bkcolor.
void draw_box();

// White on red when selected, else white on cyan.
void bar_item_colours(bool selected);
// White on red when selected, else white on light grey.
void row_colours(bool selected);

}  // namespace con
