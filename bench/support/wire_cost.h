// The fewest bytes that could bring a terminal from one frame to the next,
// as a yardstick for what the program sends. The model: each span of changed
// cells is reached by the shortest cursor movement from wherever drawing the
// span before may have left the cursor (or by a move to its row and writing
// again the few glyphs before it, where that is shorter), the colours are
// changed with the shortest SGR wherever they change (a blank's foreground,
// which cannot be seen, is whatever costs least), each glyph costs its
// UTF-8 bytes (one byte on a terminal that takes code page 437), and the
// cursor is shown, hidden and placed as the frame has it. Colours are those
// of an xterm-like terminal (SGR 30-37, 90-97, 40-47), the cheapest dialect,
// so on a terminal that shows bright colours with bold the bound is only
// lower. A run of alike cells may instead be drawn as its glyph and a repeat
// (REP), or a run of blanks erased (ECH; EL where it ends the row) in the
// colour they are to show, where the terminal offers it.
#pragma once

#include <cstddef>

#include "support/frame.h"

namespace bench {

// Which of the run operations a terminal offers, and how it takes glyphs.
struct RunOps {
  bool ech = false, el = false, rep = false;
  bool bce = false;          // erases in the current background: otherwise an erase leaves default colours
  bool byte_glyphs = false;  // one byte a glyph (code page 437), not its UTF-8
};

// Bytes of the shortest of the usual cursor movements: CUP, VPA, CHA,
// CUU/CUD/CUF/CUB, CR, LF and BS, alone or a vertical one with a horizontal.
std::size_t move_cost(Place from, Place to);

// Bytes of the shortest SGR that turns pen `from` into `to`; 0 if equal.
std::size_t colour_cost(Pen from, Pen to);

std::size_t glyph_cost(const Cell& cell, const RunOps& ops);

// The lower bound for going from `before` to `after` on a terminal offering
// `ops`; the cursor and pen start where `before` left them.
std::size_t frame_cost(const Frame& before, const Frame& after, const RunOps& ops);

}  // namespace bench
