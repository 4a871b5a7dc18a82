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

  auto try_resend = [&](std::string prefix, int from_col) {
    std::optional<Pen> pen = shown.pen;
    for (int c = from_col; c < to.col; ++c) append_cell(prefix, pen, shown.cells[to.row][c], profile);
    append_sgr(prefix, pen, want, profile);
    if (prefix.size() < best.size()) best = std::move(prefix);
  };
  if (shown.cursor.row >= 0) {
    const std::string vertical = move_vertical(shown.cursor.row, to.row);
    const int col = shown.cursor.col;
    if (col >= 0 && col < to.col && to.col - col <= max_resend) try_resend(vertical, col);
    if (to.col > 0 && to.col <= max_resend) try_resend(vertical + '\r', 0);
  }
  out += best;
  shown.cursor = to;
  shown.pen = want;
}

void put(Place at, con::Cell cell, const Profile& profile, Shown& shown, std::string& out) {
  go_to(at, pen_of(cell), profile, shown, out);
  out += glyph(cell.ch, profile.glyphs);
  shown.cells[at.row][at.col] = cell;
  shown.cursor.col = at.col + 1 < con::screen_cols ? at.col + 1 : -1;
}

}  // namespace

void render(const con::Screen& next, const Profile& profile, Shown& shown, std::string& out) {
  if (!next.cursor_visible && shown.cursor_visible != false) {
    out += "\x1b[?25l";
    shown.cursor_visible = false;
  }
  if (!shown.painted) {
    // Tidies whatever lies outside the 80x25 area; the area itself is painted
    // cell by cell below, so the colour the erase leaves does not matter.
    out += "\x1b[0m\x1b[2J";
    shown.pen.reset();
  }
  for (int r = 0; r < con::screen_rows; ++r) {
    for (int c = 0; c < con::screen_cols; ++c) {
      const con::Cell want = normal(next.cells[r][c]);
      if (shown.painted && shows_same(shown.cells[r][c], want, profile)) continue;
      put(Place{r, c}, want, profile, shown, out);
    }
  }
  shown.painted = true;
  if (next.cursor_visible) {
    const Place at{std::clamp(next.cursor_y, 1, con::screen_rows) - 1,
                   std::clamp(next.cursor_x, 1, con::screen_cols) - 1};
    out += cursor_move(shown.cursor, at, profile);
    shown.cursor = at;
    if (shown.cursor_visible != true) {
      out += "\x1b[?25h";
      shown.cursor_visible = true;
    }
  }
}

}  // namespace term
