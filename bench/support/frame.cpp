/*
 * Reads the emulator's screen into a Frame of glyphs and palette colours, and gives each row back
 * as UTF-8 so a check can look for words on screen. snapshot copies every cell, the cursor and the
 * pen; text and shows then read any frame it made.
 */
#include "support/frame.h"

#include "text/utf8.h"

namespace bench {
namespace {

// Default and non-indexed (direct RGB) colours both come out as -1, so they compare equal to the
// terminal's default.
int colour(const VTermColor& c, bool default_colour) {
  if (default_colour || !VTERM_COLOR_IS_INDEXED(&c)) return -1;
  return c.indexed.idx;
}

}  // namespace

std::string Frame::text(int row) const {
  std::string out;
  for (int c = 0; c < cols; ++c) {
    const Cell& cell = at(row, c);
    // A cell never written reads as a space so columns stay aligned; a written cell appends all
    // its code points, a base and its combining marks alike.
    if (cell.glyph.empty()) out += ' ';
    for (char32_t g : cell.glyph) text::append_utf8(out, g);
  }
  return out;
}

bool Frame::shows(const std::string& words) const {
  for (int r = 0; r < rows; ++r)
    if (text(r).find(words) != std::string::npos) return true;
  return false;
}

Frame snapshot(const rwtest::Emulator& e) {
  Frame f;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const VTermScreenCell v = e.cell(r, c);
      Cell& cell = f.cells[r * cols + c];
      for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && v.chars[i] != 0; ++i) cell.glyph += v.chars[i];
      cell.fg = colour(v.fg, VTERM_COLOR_IS_DEFAULT_FG(&v.fg));
      cell.bg = colour(v.bg, VTERM_COLOR_IS_DEFAULT_BG(&v.bg));
    }
  }
  const VTermPos pos = e.cursor();
  f.cursor = Place{pos.row, pos.col};
  f.cursor_visible = e.cursor_visible();
  const VTermColor fg = e.pen_fg(), bg = e.pen_bg();
  f.pen = Pen{colour(fg, VTERM_COLOR_IS_DEFAULT_FG(&fg)), colour(bg, VTERM_COLOR_IS_DEFAULT_BG(&bg))};
  return f;
}

}  // namespace bench
