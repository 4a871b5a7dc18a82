// A rectangle of screen cells: what a box covers, what a click lands in.
#pragma once

namespace con {

// Cells of the screen, from 1, both corners included.
struct Rect {
  int left, top, right, bottom;
  bool holds(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

}  // namespace con
