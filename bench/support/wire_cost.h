// The fewest bytes that could bring a terminal from one frame to the next,
// as a yardstick for what the program sends. The model: each run of changed
// cells is reached by the shortest cursor movement (or by writing again the
// few unchanged glyphs before it, where that is shorter), the colours are
// changed with the shortest SGR wherever they change, each glyph costs its
// UTF-8 bytes, and the cursor is shown, hidden and placed as the frame has
// it. Colours are those of an xterm-like terminal (SGR 30-37, 90-97, 40-47),
// the cheapest dialect, so on a terminal that shows bright colours with bold
// the bound is only lower. A run of one cell may instead be drawn as its
// glyph and a repeat (REP), or a run of blanks erased (ECH; EL where it ends
// the row) in the colour they are to show, where the terminal offers it.
#pragma once

#include <cstddef>

#include "support/frame.h"

namespace bench {

// Which of the run operations a terminal offers.
struct RunOps {
  bool ech = false, el = false, rep = false;
  bool bce = false;  // erases in the current background: otherwise an erase leaves default colours
};

// Bytes of the shortest of the usual cursor movements: CUP, VPA, CHA,
// CUU/CUD/CUF/CUB, CR, LF and BS, alone or a vertical one with a horizontal.
std::size_t move_cost(Place from, Place to);

// Bytes of the shortest SGR that turns pen `from` into `to`; 0 if equal.
std::size_t colour_cost(Pen from, Pen to);

std::size_t glyph_cost(const Cell& cell);

// The lower bound for going from `before` to `after` on a terminal offering
// `ops`; the cursor and pen start where `before` left them.
std::size_t frame_cost(const Frame& before, const Frame& after, const RunOps& ops);

}  // namespace bench
