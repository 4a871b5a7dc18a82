#include "support/wire_cost.h"

#include <algorithm>

#include "terminal/utf8.h"

namespace bench {
namespace {

constexpr int max_resend = 16;  // no move is longer than this many glyphs

std::size_t digits(int n) { return n < 10 ? 1 : n < 100 ? 2 : 3; }

// ESC [ n x with n left out when it is 1.
std::size_t csi(int n, std::size_t extra = 0) { return 3 + extra + (n == 1 ? 0 : digits(n)); }

std::size_t vertical(int from, int to) {
  const int d = to - from;
  if (d == 0) return 0;
  if (d < 0) return csi(-d);
  return std::min<std::size_t>(csi(d), static_cast<std::size_t>(d));  // CUD or LFs
}

std::size_t horizontal(int from, int to) {
  const int d = to - from;
  if (d == 0) return 0;
  std::size_t best = csi(to + 1);                  // CHA
  if (to == 0) best = 1;                           // CR
  best = std::min(best, 1 + csi(to));              // CR then CUF
  if (d > 0) best = std::min(best, csi(d));        // CUF
  if (d < 0) best = std::min({best, csi(-d), static_cast<std::size_t>(-d)});  // CUB or BSs
  return best;
}

std::size_t absolute(Place to) {
  std::size_t n = 3;
  if (to.row != 0 || to.col != 0) n += digits(to.row + 1);
  if (to.col != 0) n += 1 + digits(to.col + 1);
  return n;
}

std::size_t code_size(int sgr) { return digits(sgr); }

int fg_code(int fg) { return fg >= 8 ? 90 + fg - 8 : 30 + fg; }
int bg_code(int bg) { return bg >= 8 ? 100 + bg - 8 : 40 + bg; }

}  // namespace

std::size_t move_cost(Place from, Place to) {
  if (from == to) return 0;
  std::size_t best = absolute(to);
  best = std::min(best, vertical(from.row, to.row) + horizontal(from.col, to.col));
  if (from.row != to.row) best = std::min(best, csi(to.row + 1) + horizontal(from.col, to.col));  // VPA
  return best;
}

std::size_t colour_cost(Pen from, Pen to) {
  if (from == to) return 0;
  std::size_t params = 0, count = 0;
  if (from.fg != to.fg && to.fg >= 0) params += code_size(fg_code(to.fg)), ++count;
  if (from.bg != to.bg && to.bg >= 0) params += code_size(bg_code(to.bg)), ++count;
  if (count == 0) return 3;  // back to the defaults: ESC [ m
  return 3 + params + (count - 1);
}

std::size_t glyph_cost(const Cell& cell) {
  if (cell.glyph.empty()) return 1;
  std::string bytes;
  for (char32_t g : cell.glyph) term::append_utf8(bytes, g);
  return bytes.size();
}

namespace {

Pen pen_of(const Cell& c) { return Pen{c.fg, c.bg}; }

// Writing cells [from, to) of a row from pen `pen`, which ends as the last
// cell's pen.
std::size_t write_cost(const Frame& f, int row, int from, int to, Pen& pen) {
  std::size_t n = 0;
  for (int c = from; c < to; ++c) {
    const Pen want = pen_of(f.at(row, c));
    n += colour_cost(pen, want) + glyph_cost(f.at(row, c));
    pen = want;
  }
  return n;
}

bool blank(const Cell& cell) { return cell.glyph.empty() || cell.glyph == U" "; }

// Cells [from, to) of a row, all alike, from pen `pen`: written, or their
// glyph and REP, or erased (ECH, or EL when `to` ends the row) where the
// erase leaves them as they are to show. An erase leaves the cursor where it
// was; the bound takes it as having moved on, which only lowers it.
std::size_t alike_cost(const Frame& f, int row, int from, int to, Pen& pen, const RunOps& ops) {
  const Cell& cell = f.at(row, from);
  const int n = to - from;
  Pen written = pen;
  std::size_t best = write_cost(f, row, from, to, written);
  const std::size_t colours = colour_cost(pen, pen_of(cell));
  if (ops.rep && n > 1) best = std::min(best, colours + glyph_cost(cell) + csi(n - 1));
  const bool erasable = blank(cell) && (ops.bce || pen_of(cell) == Pen{});
  if (erasable && ops.ech) best = std::min(best, colours + csi(n));
  if (erasable && ops.el && to == cols) best = std::min(best, colours + 3);
  pen = pen_of(cell);
  return best;
}

// Cells [from, to) of a row, as runs of cells alike.
std::size_t runs_cost(const Frame& f, int row, int from, int to, Pen& pen, const RunOps& ops) {
  std::size_t n = 0;
  while (from < to) {
    int end = from + 1;
    while (end < to && f.at(row, end) == f.at(row, from)) ++end;
    n += alike_cost(f, row, from, end, pen, ops);
    from = end;
  }
  return n;
}

// Gets the cursor to the start of a run: moving, or writing again the
// unchanged glyphs between, whichever is shorter.
std::size_t reach(const Frame& after, Place& cursor, Pen& pen, Place to) {
  std::size_t best = move_cost(cursor, to);
  if (cursor.row == to.row && cursor.col < to.col && to.col - cursor.col <= max_resend) {
    Pen resent_pen = pen;
    const std::size_t resend = write_cost(after, to.row, cursor.col, to.col, resent_pen);
    if (resend < best) {
      best = resend;
      pen = resent_pen;
    }
  }
  cursor = to;
  return best;
}

}  // namespace

std::size_t frame_cost(const Frame& before, const Frame& after, const RunOps& ops) {
  std::size_t n = 0;
  Place cursor = before.cursor;
  Pen pen = before.pen;
  for (int r = 0; r < rows; ++r) {
    int c = 0;
    while (c < cols) {
      if (before.at(r, c) == after.at(r, c)) {
        ++c;
        continue;
      }
      int end = c;
      while (end < cols && !(before.at(r, end) == after.at(r, end))) ++end;
      n += reach(after, cursor, pen, Place{r, c});
      n += runs_cost(after, r, c, end, pen, ops);
      cursor = Place{r, std::min(end, cols - 1)};  // autowrap is off
      c = end;
    }
  }
  if (after.cursor_visible != before.cursor_visible) n += 6;  // ESC [ ? 25 h or l
  if (after.cursor_visible) n += move_cost(cursor, after.cursor);
  return n;
}

}  // namespace bench
