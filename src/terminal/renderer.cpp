#include "terminal/renderer.h"

#include <algorithm>

#include "terminal/monochrome.h"
#include "text/glyphs.h"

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

bool blank(con::Cell cell, const Profile& profile) { return text::glyph(cell.ch, profile.glyphs) == " "; }

// In colour, a blank shows only its background: its foreground (and the bold
// that brightens it) cannot be seen, so blanks are drawn in whatever
// foreground the pen has, and an erase leaves one not known. The exception
// is the cell under a visible cursor, which some terminals draw in the cell's
// foreground (the Linux console's underline, a reverse-video block).
constexpr unsigned char unknown_fg = 0xFF;

// Whether a cell showing `a` already shows `b`, the cursor aside: without
// colours, a colour change that keeps the look needs nothing sent.
bool shows_same(con::Cell a, con::Cell b, const Profile& profile) {
  if (profile.monochrome) return a.ch == b.ch && look_of(pen_of(a)) == look_of(pen_of(b));
  if (blank(a, profile) && blank(b, profile)) return a.bg == b.bg;
  return a == b;
}

// The pen to draw `cell` with while the terminal's pen is `pen`. A blank
// keeps the pen's foreground, or takes that of the glyph drawn right after
// it (`then`), so that one colour change serves both.
Pen pen_for(con::Cell cell, const std::optional<Pen>& pen, const Profile& profile,
            std::optional<con::Cell> then = std::nullopt) {
  if (profile.monochrome || !blank(cell, profile)) return pen_of(cell);
  if (then && !blank(*then, profile)) return Pen{then->fg, cell.bg};
  return Pen{pen ? pen->fg : cell.fg & 15, cell.bg};
}

// The bytes that write again a cell the terminal shows, from pen `pen`,
// which then becomes the cell's pen: exactly as it is, so that what the
// terminal is known to show stays true, or for an erased blank in the pen's
// foreground, which leaves it no less known.
void append_cell(std::string& out, std::optional<Pen>& pen, con::Cell cell, const Profile& profile) {
  const Pen want = cell.fg == unknown_fg ? pen_for(cell, pen, profile) : pen_of(cell);
  append_sgr(out, pen, want, profile);
  pen = want;
  out += text::glyph(cell.ch, profile.glyphs);
}

// What a cell written with pen `pen` shows.
con::Cell written_as(con::Cell cell, Pen pen) {
  return con::Cell{cell.ch, static_cast<unsigned char>(pen.fg), static_cast<unsigned char>(pen.bg)};
}

// What a cell erased to show `cell` shows.
con::Cell erased_as(con::Cell cell, const Profile& profile) {
  if (!profile.monochrome) cell.fg = unknown_fg;
  return cell;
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

// Where the picture's cell `at` stands on the terminal.
Place on_terminal(Place at, const Viewport& v) { return Place{at.row + v.top, at.col + v.left}; }

// After writing up to the picture's column `past` (exclusive): the cursor
// stands after it, or nowhere known once the last column was written.
void stand_after(int past, Shown& shown) {
  shown.cursor.col = past < con::screen_cols ? shown.view.left + past : -1;
}

// `at` is a cell of the picture.
void put(Place at, con::Cell cell, Pen pen, const Profile& profile, Shown& shown, std::string& out) {
  go_to(on_terminal(at, shown.view), pen, profile, shown, out);
  out += text::glyph(cell.ch, profile.glyphs);
  shown.cells[at.row][at.col] = written_as(cell, pen);
  stand_after(at.col + 1, shown);
}

bool stale(const Shown& shown, Place at, con::Cell want, const Profile& profile) {
  return !shown.painted || !shows_same(shown.cells[at.row][at.col], want, profile);
}

// Whether an erase leaves `cell` as it is wanted: only a blank, and only in
// the colours the erase fills with. With colours that is the current
// background, where the terminal erases in colour. Without colours an erase
// leaves a plain blank: right for any look but reverse video (bold does not
// show on a blank).
bool erasable(con::Cell cell, const Profile& profile) {
  if (!blank(cell, profile)) return false;
  if (profile.monochrome) return !look_of(pen_of(cell)).reverse;
  return profile.caps.bce;
}

// The ways of drawing a run of cells alike: the first cell only (the rest
// follow as runs of their own), its glyph and REP for the others, ECH, or EL.
enum class Way { write, repeat, erase, erase_line };

// The cells from a cell that must be drawn on: `length` of them alike up to
// the last that must be drawn, `alike` up to the last alike; `line_end` when
// those reach the end of the row.
struct Run {
  Place at;
  con::Cell cell;
  int length = 1;
  int alike = 1;
  bool line_end = false;
};

Run run_from(const con::Screen& next, Place at, const Profile& profile, const Shown& shown) {
  Run run{at, normal(next.cells[at.row][at.col])};
  const auto want = [&](int col) { return normal(next.cells[at.row][col]); };
  int end = at.col + 1;
  while (end < con::screen_cols && shows_same(want(end), run.cell, profile)) ++end;
  run.alike = end - at.col;
  run.line_end = end == con::screen_cols;
  run.length = run.alike;
  while (run.length > 1 && !stale(shown, Place{at.row, at.col + run.length - 1}, want(at.col + run.length - 1), profile))
    --run.length;
  return run;
}

// What an erase costs beyond its own bytes: the cursor stays at the run's
// start, so reaching the next cell to draw on the row may take a longer move.
std::size_t move_after_erase(const con::Screen& next, const Run& run, const Profile& profile, const Shown& shown) {
  const int row = run.at.row, past = run.at.col + run.length;
  for (int col = past; col < con::screen_cols; ++col) {
    if (!stale(shown, Place{row, col}, normal(next.cells[row][col]), profile)) continue;
    const Place to = on_terminal(Place{row, col}, shown.view);
    const std::size_t from_start = cursor_move(on_terminal(run.at, shown.view), to, profile).size();
    const std::size_t from_past = cursor_move(on_terminal(Place{row, past}, shown.view), to, profile).size();
    return from_start > from_past ? from_start - from_past : 0;
  }
  return 0;
}

// The cheapest way the terminal offers for `run`; writing wins ties, as it
// leaves the cursor after the cells.
Way cheapest(const con::Screen& next, const Run& run, const Profile& profile, const Shown& shown) {
  const std::size_t glyph_bytes = text::glyph(run.cell.ch, profile.glyphs).size();
  Way best = Way::write;
  std::size_t cost = glyph_bytes * static_cast<std::size_t>(run.length);
  const auto consider = [&](Way way, std::size_t bytes) {
    if (bytes < cost) best = way, cost = bytes;
  };
  const bool repeats = profile.caps.rep == RepeatSupport::known;
  if (run.length > 1 && repeats) consider(Way::repeat, glyph_bytes + csi(run.length - 1, 'b').size());
  if (erasable(run.cell, profile)) {
    if (profile.caps.ech) consider(Way::erase, csi(run.length, 'X').size() + move_after_erase(next, run, profile, shown));
    // EL erases to the terminal's edge: only where that is the picture's.
    const bool edge = shown.view.left + con::screen_cols >= shown.view.cols;
    if (profile.caps.el && run.line_end && edge) consider(Way::erase_line, csi(1, 'K').size());
  }
  return best;
}

// Draws the run from `at` the cheapest way; returns how many cells it drew.
int draw_run(const con::Screen& next, Place at, const Profile& profile, Shown& shown, std::string& out) {
  const Run run = run_from(next, at, profile, shown);
  const Way way = cheapest(next, run, profile, shown);
  const Place past{at.row, at.col + run.alike};
  std::optional<con::Cell> then;
  if (past.col < con::screen_cols && stale(shown, past, normal(next.cells[past.row][past.col]), profile))
    then = normal(next.cells[past.row][past.col]);
  const Pen pen = pen_for(run.cell, shown.pen, profile, then);
  if (way == Way::write) {
    put(at, run.cell, pen, profile, shown, out);
    return 1;
  }
  const int drawn = way == Way::erase_line ? run.alike : run.length;
  go_to(on_terminal(at, shown.view), pen, profile, shown, out);
  switch (way) {
    case Way::repeat:
      // REP right after the glyph: what it repeats is the last character sent.
      out += text::glyph(run.cell.ch, profile.glyphs);
      out += csi(run.length - 1, 'b');
      stand_after(at.col + run.length, shown);
      break;
    case Way::erase: out += csi(run.length, 'X'); break;
    case Way::erase_line: out += csi(1, 'K'); break;
    case Way::write: break;
  }
  for (int col = at.col; col < at.col + drawn; ++col) {
    const con::Cell cell = normal(next.cells[at.row][col]);
    shown.cells[at.row][col] = way == Way::repeat ? written_as(cell, pen) : erased_as(cell, profile);
  }
  return drawn;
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
    for (int c = 0; c < con::screen_cols;) {
      if (stale(shown, Place{r, c}, normal(next.cells[r][c]), profile))
        c += draw_run(next, Place{r, c}, profile, shown, out);
      else
        ++c;
    }
  }
  shown.painted = true;
  if (next.cursor_visible) {
    const Place cell{std::clamp(next.cursor_y, 1, shown.view.rows) - 1, std::clamp(next.cursor_x, 1, con::screen_cols) - 1};
    const con::Cell want = normal(next.cells[cell.row][cell.col]);
    if (shown.cells[cell.row][cell.col].fg != want.fg && !profile.monochrome) put(cell, want, pen_of(want), profile, shown, out);
    const Place at = on_terminal(cell, shown.view);
    out += cursor_move(shown.cursor, at, profile);
    shown.cursor = at;
    if (shown.cursor_visible != true) {
      out += "\x1b[?25h";
      shown.cursor_visible = true;
    }
  }
}

}  // namespace term
