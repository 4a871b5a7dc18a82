#include "terminal/renderer.h"

#include <algorithm>

#include "terminal/glyphs.h"
#include "terminal/monochrome.h"

namespace term {
namespace {

// Beyond this many cells, re-sending unchanged glyphs to pass over them can
// never beat a cursor move (a move costs at most 8 bytes, a glyph at least 1).
constexpr int max_resend = 8;

con::Cell normal(con::Cell c) {
  c.fg &= 15;
  c.bg &= 7;
  return c;
}

Pen pen_of(con::Cell c) { return Pen{c.fg, c.bg}; }

// Whether a cell showing `a` already shows `b`: without colours, a colour
// change that keeps the look needs nothing sent.
bool shows_same(con::Cell a, con::Cell b, const Profile& profile) {
  if (!profile.monochrome) return a == b;
  return a.ch == b.ch && look_of(pen_of(a)) == look_of(pen_of(b));
}

// The bytes of one cell from pen `pen`, which then becomes the cell's pen.
void append_cell(std::string& out, std::optional<Pen>& pen, con::Cell cell, const Profile& profile) {
  append_sgr(out, pen, pen_of(cell), profile);
  pen = pen_of(cell);
  out += glyph(cell.ch, profile.glyphs);
}

// Gets the cursor to `to` with pen `want`: either by moving, or by writing
// again the glyphs already shown between a column it can reach and `to`,
// whichever comes out shorter.
void go_to(Place to, Pen want, const Profile& profile, Shown& shown, std::string& out) {
  std::string best = cursor_move(shown.cursor, to, profile);
  append_sgr(best, shown.pen, want, profile);

  const Viewport& v = shown.view;
  auto try_resend = [&](std::string prefix, int from_col) {
    std::optional<Pen> pen = shown.pen;
    for (int c = from_col; c < to.col; ++c) append_cell(prefix, pen, shown.cells[to.row - v.top][c - v.left], profile);
    append_sgr(prefix, pen, want, profile);
    if (prefix.size() < best.size()) best = std::move(prefix);
  };
  if (shown.cursor.row >= 0) {
    const std::string vertical = move_vertical(shown.cursor.row, to.row);
    const int col = shown.cursor.col;
    if (col >= v.left && col < to.col && to.col - col <= max_resend) try_resend(vertical, col);
    // CR reaches the picture's first column only when it is the terminal's.
    if (v.left == 0 && to.col > 0 && to.col <= max_resend) try_resend(vertical + '\r', 0);
  }
  out += best;
  shown.cursor = to;
  shown.pen = want;
}

// `at` is a cell of the picture.
void put(Place at, con::Cell cell, const Profile& profile, Shown& shown, std::string& out) {
  const Viewport& v = shown.view;
  go_to(Place{at.row + v.top, at.col + v.left}, pen_of(cell), profile, shown, out);
  out += glyph(cell.ch, profile.glyphs);
  shown.cells[at.row][at.col] = cell;
  shown.cursor.col = at.col + 1 < con::screen_cols ? v.left + at.col + 1 : -1;
}

}  // namespace

void render(const con::Screen& next, const Profile& profile, Shown& shown, std::string& out) {
  if (!next.cursor_visible && shown.cursor_visible != false) {
    out += "\x1b[?25l";
    shown.cursor_visible = false;
  }
  if (!shown.painted) {
    // Clears the surround of the picture to the terminal's default colours;
    // the picture itself is painted cell by cell below, so the colour the
    // erase leaves there does not matter.
    out += "\x1b[0m\x1b[2J";
    shown.pen.reset();
  }
  for (int r = 0; r < shown.view.rows; ++r) {
    for (int c = 0; c < con::screen_cols; ++c) {
      const con::Cell want = normal(next.cells[r][c]);
      if (shown.painted && shows_same(shown.cells[r][c], want, profile)) continue;
      put(Place{r, c}, want, profile, shown, out);
    }
  }
  shown.painted = true;
  if (next.cursor_visible) {
    const Place at{shown.view.top + std::clamp(next.cursor_y, 1, shown.view.rows) - 1,
                   shown.view.left + std::clamp(next.cursor_x, 1, con::screen_cols) - 1};
    out += cursor_move(shown.cursor, at, profile);
    shown.cursor = at;
    if (shown.cursor_visible != true) {
      out += "\x1b[?25h";
      shown.cursor_visible = true;
    }
  }
}

}  // namespace term
