#include "support/wire_cost.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "text/utf8.h"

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

std::size_t glyph_cost(const Cell& cell, const RunOps& ops) {
  if (cell.glyph.empty() || ops.byte_glyphs) return 1;
  std::string bytes;
  for (char32_t g : cell.glyph) text::append_utf8(bytes, g);
  return bytes.size();
}

namespace {

Pen pen_of(const Cell& c) { return Pen{c.fg, c.bg}; }

bool blank(const Cell& cell) { return cell.glyph.empty() || cell.glyph == U" "; }

// The pen as cells are drawn. A blank shows only its background, so the
// foreground it is drawn in is left open: the next glyph settles it for
// nothing where it keeps the foreground from before, for one parameter more
// where a colour change went out for the blank (the foreground could have
// gone with it), and with a colour change of its own otherwise.
struct Ink {
  Pen pen;
  bool open = false;         // blanks came since the foreground was last settled
  bool change_sent = false;  // and a colour change went out for them
};

// The colour change for drawing `cell`, which then settles `ink`.
std::size_t ink_cost(Ink& ink, const Cell& cell) {
  if (blank(cell)) {
    const Pen to{ink.pen.fg, cell.bg};
    const std::size_t n = colour_cost(ink.pen, to);
    ink.change_sent = (ink.open && ink.change_sent) || n > 0;
    ink.open = true;
    ink.pen = to;
    return n;
  }
  const Pen to = pen_of(cell);
  std::size_t n = colour_cost(ink.pen, to);
  if (ink.open && ink.change_sent && to.fg >= 0 && to.fg != ink.pen.fg)
    n = std::min(n, code_size(fg_code(to.fg)) + 1 + colour_cost(ink.pen, Pen{ink.pen.fg, to.bg}));
  ink = Ink{to};
  return n;
}

// Writing cells [from, to) of a row with ink `ink`, which the last settles.
std::size_t write_cost(const Frame& f, int row, int from, int to, Ink& ink, const RunOps& ops) {
  std::size_t n = 0;
  for (int c = from; c < to; ++c) n += ink_cost(ink, f.at(row, c)) + glyph_cost(f.at(row, c), ops);
  return n;
}

// Whether one repeat or erase may draw both cells: a blank shows only its
// background, whether it was erased or written.
bool alike(const Cell& a, const Cell& b) { return a == b || (blank(a) && blank(b) && a.bg == b.bg); }

bool changed(const Frame& before, const Frame& after, int row, int col) {
  return !(before.at(row, col) == after.at(row, col));
}

// Whether an erase leaves `cell` as it is to show: a blank, in the colours
// the erase fills with.
bool erasable(const Cell& cell, const RunOps& ops) { return blank(cell) && (ops.bce || pen_of(cell) == Pen{}); }

// Cells [from, to) of a row, all alike, from pen `pen`: the changed ones
// written (the unchanged ones among them passed over for nothing), or the
// glyph and REP, or erased (ECH, or EL when `to` ends the row) where the
// erase leaves them as they are to show.
std::size_t alike_cost(const Frame& before, const Frame& f, int row, int from, int to, Ink& ink, const RunOps& ops) {
  const Cell& cell = f.at(row, from);
  const int n = to - from;
  Ink written = ink;
  std::size_t best = 0;
  for (int c = from; c < to; ++c)
    if (changed(before, f, row, c)) best += write_cost(f, row, c, c + 1, written, ops);
  const std::size_t colours = ink_cost(ink, cell);
  if (ops.rep && n > 1) best = std::min(best, colours + glyph_cost(cell, ops) + csi(n - 1));
  if (erasable(cell, ops) && ops.ech) best = std::min(best, colours + csi(n));
  if (erasable(cell, ops) && ops.el && to == cols) best = std::min(best, colours + 3);
  return best;
}

// Cells [from, to) of a row, as runs of cells alike.
std::size_t runs_cost(const Frame& before, const Frame& f, int row, int from, int to, Ink& ink, const RunOps& ops) {
  std::size_t n = 0;
  while (from < to) {
    int end = from + 1;
    while (end < to && alike(f.at(row, end), f.at(row, from))) ++end;
    n += alike_cost(before, f, row, from, end, ink, ops);
    from = end;
  }
  return n;
}

// Where the cursor may stand once a span of a row is drawn, by the way its
// last run was drawn: after its last changed cell (written), at the span's
// end (repeated, or written through), or at the last run's first cell
// (erased: an erase leaves the cursor where it was). Autowrap is off, so a
// write into the last column leaves the cursor there. The next move is
// reckoned from whichever of these is nearest.
using Stands = std::array<Place, 3>;

Stands stands_after(const Frame& before, const Frame& f, int row, int from, int end, const RunOps& ops) {
  int last_changed = end - 1;
  while (!changed(before, f, row, last_changed)) --last_changed;
  int last_run = end - 1;
  while (last_run > from && alike(f.at(row, last_run - 1), f.at(row, end - 1))) --last_run;
  const bool erased = erasable(f.at(row, last_run), ops) && (ops.ech || (ops.el && end == cols));
  const Place past_end{row, std::min(end, cols - 1)};
  return {Place{row, std::min(last_changed + 1, cols - 1)}, past_end, erased ? Place{row, last_run} : past_end};
}

// Up or down without leaving the column: CUU, CUD, LFs or VPA.
std::size_t to_row(int from, int to) { return from == to ? 0 : std::min(vertical(from, to), csi(to + 1)); }

// Gets the cursor from where it may stand to `to`, and the ink to that of
// `first` where it is given: moving there, or moving to its row and writing
// again the glyphs before it from the column the cursor stands in (or from
// the first, after a CR), whichever is shortest with the colour change
// after. The glyphs written again are those `after` shows: drawn already, or
// unchanged.
std::size_t reach(const Frame& after, const Stands& stands, Ink& ink, Place to, const Cell* first,
                  const RunOps& ops) {
  std::size_t best = SIZE_MAX;
  Ink best_ink = ink;
  const auto consider = [&](std::size_t bytes, Ink ends_with) {
    if (first) bytes += ink_cost(ends_with, *first);
    if (bytes < best) best = bytes, best_ink = ends_with;
  };
  const auto resend = [&](std::size_t prefix, int from_col) {
    if (from_col >= to.col || to.col - from_col > max_resend) return;
    Ink resent = ink;
    consider(prefix + write_cost(after, to.row, from_col, to.col, resent, ops), resent);
  };
  for (const Place& from : stands) {
    consider(move_cost(from, to), ink);
    resend(to_row(from.row, to.row), from.col);
    resend(to_row(from.row, to.row) + 1, 0);
  }
  ink = best_ink;
  return best;
}

}  // namespace

std::size_t frame_cost(const Frame& before, const Frame& after, const RunOps& ops) {
  std::size_t n = 0;
  Stands stands{before.cursor, before.cursor, before.cursor};
  Ink ink{before.pen};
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
      n += reach(after, stands, ink, Place{r, c}, &after.at(r, c), ops);
      n += runs_cost(before, after, r, c, end, ink, ops);
      stands = stands_after(before, after, r, c, end, ops);
      c = end;
    }
  }
  if (after.cursor_visible != before.cursor_visible) n += 6;  // ESC [ ? 25 h or l
  if (after.cursor_visible) n += reach(after, stands, ink, after.cursor, nullptr, ops);
  return n;
}

}  // namespace bench
