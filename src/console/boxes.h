// Framed boxes, and the colours of bar items and screen rows, selected or not.
#pragma once

#include "console/rect.h"

namespace con {

struct Colours {
  int fg, bg;
};

// A framed box: its rectangle, whether it casts a shadow, and the colours it
// is cleared to and framed in.
struct Box {
  Rect area;
  bool shadow;
  Colours colours;
};

// Draws the box; leaves it as the active window, in its colours.
void draw_box(const Box& box);

// White on red when selected, else white on cyan.
void bar_item_colours(bool selected);
// White on red when selected, else white on light grey.
void row_colours(bool selected);

}  // namespace con
