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

// Whether one repeat or erase may draw both cells: a blank shows only its
// background, whether it was erased or written.
bool alike(const Cell& a, const Cell& b) { return a == b || (blank(a) && blank(b) && a.bg == b.bg); }

bool changed(const Frame& before, const Frame& after, int row, int col) {
  return !(before.at(row, col) == after.at(row, col));
}

// Cells [from, to) of a row, all alike, from pen `pen`: the changed ones
// written (the unchanged ones among them passed over for nothing), or the
// glyph and REP, or erased (ECH, or EL when `to` ends the row) where the
// erase leaves them as they are to show. An erase leaves the cursor where it
// was, writing moves it on: the next move is reckoned from either (reach).
std::size_t alike_cost(const Frame& before, const Frame& f, int row, int from, int to, Pen& pen, const RunOps& ops) {
  const Cell& cell = f.at(row, from);
  const int n = to - from;
  Pen written = pen;
  std::size_t best = 0;
  for (int c = from; c < to; ++c)
    if (changed(before, f, row, c)) best += write_cost(f, row, c, c + 1, written);
  const std::size_t colours = colour_cost(pen, pen_of(cell));
  if (ops.rep && n > 1) best = std::min(best, colours + glyph_cost(cell) + csi(n - 1));
  const bool erasable = blank(cell) && (ops.bce || pen_of(cell) == Pen{});
  if (erasable && ops.ech) best = std::min(best, colours + csi(n));
  if (erasable && ops.el && to == cols) best = std::min(best, colours + 3);
  pen = pen_of(cell);
  return best;
}

// Cells [from, to) of a row, as runs of cells alike.
std::size_t runs_cost(const Frame& before, const Frame& f, int row, int from, int to, Pen& pen, const RunOps& ops) {
  std::size_t n = 0;
  while (from < to) {
    int end = from + 1;
    while (end < to && alike(f.at(row, end), f.at(row, from))) ++end;
    n += alike_cost(before, f, row, from, end, pen, ops);
    from = end;
  }
  return n;
}

// Gets the cursor to the start of a run: moving, or writing again the
// unchanged glyphs between, whichever is shorter.
// `erased_from`: where the cursor stands instead if the cells before it were
// erased.
std::size_t reach(const Frame& after, Place& cursor, Place erased_from, Pen& pen, Place to) {
  std::size_t best = std::min(move_cost(cursor, to), move_cost(erased_from, to));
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
  Place cursor = before.cursor, erased_from = before.cursor;
  Pen pen = before.pen;
  for (int r = 0; r < rows; ++r) {
    int c = 0;
    while (c < cols) {
      if (before.at(r, c) == after.at(r, c)) {
        ++c;
        continue;
      }
      // The changed cells from c, and with them unchanged cells alike to the
      // last changed one up to another changed cell or the row's end: one
      // repeat or erase may cover those.
      int end = c;
      for (;;) {
        while (end < cols && changed(before, after, r, end)) ++end;
        int more = end;
        while (more < cols && !changed(before, after, r, more) && alike(after.at(r, more), after.at(r, end - 1))) ++more;
        if (more == end || (more < cols && !changed(before, after, r, more))) break;
        end = more;
        if (end == cols) break;
      }
      n += reach(after, cursor, erased_from, pen, Place{r, c});
      n += runs_cost(before, after, r, c, end, pen, ops);
      cursor = Place{r, std::min(end, cols - 1)};  // autowrap is off
      erased_from = ops.ech || ops.el ? Place{r, c} : cursor;
      c = end;
    }
  }
  if (after.cursor_visible != before.cursor_visible) n += 6;  // ESC [ ? 25 h or l
  if (after.cursor_visible) n += std::min(move_cost(cursor, after.cursor), move_cost(erased_from, after.cursor));
  return n;
}

}  // namespace bench
