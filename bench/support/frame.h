// What a terminal shows, read back from the terminal emulator fed with the
// program's output: the frame after each key.
#pragma once

#include <string>
#include <vector>

#include "support/emulator.h"

namespace bench {

constexpr int rows = 25, cols = 80;

// One cell as the terminal holds it; colours are palette indices, or -1 for
// the terminal's default colour.
struct Cell {
  std::u32string glyph;  // empty for a cell never written
  int fg = -1, bg = -1;
  bool operator==(const Cell&) const = default;
};

struct Pen {
  int fg = -1, bg = -1;
  bool operator==(const Pen&) const = default;
};

struct Place {
  int row = 0, col = 0;
  bool operator==(const Place&) const = default;
};

struct Frame {
  std::vector<Cell> cells = std::vector<Cell>(rows * cols);
  Place cursor;
  bool cursor_visible = true;
  Pen pen;  // the colours the next glyph would be written in

  const Cell& at(int row, int col) const { return cells[row * cols + col]; }
  std::string text(int row) const;  // one row in UTF-8
  bool shows(const std::string& words) const;
};

Frame snapshot(const rwtest::Emulator& e);

}  // namespace bench
