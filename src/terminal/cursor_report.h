// Questions answered with a cursor position report (ESC [ row ; column R),
// which every terminal of a cursor-addressing kind gives for ESC [ 6 n:
// - A terminal that reports no size (0x0, as on a serial line or a socket)
//   is asked for it: the cursor is sent far right and down, where the
//   terminal stops it at its last cell, and the report tells where that is.
// - Whether the terminal repeats a glyph outside ASCII with REP: one glyph is
//   written and repeated once, and the report tells whether the cursor went
//   on by one cell or by two.
// Both are asked on row 2 or below: a late answer must never read as a key,
// and a key's sequence with a letter at its end has no row but 1.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace term {

struct CursorReport {
  int row = 0, col = 0;  // from 1
  bool operator==(const CursorReport&) const = default;
};

// Finds a report in `input`, takes it out and returns it; whatever else came
// (keys typed meanwhile) stays in `input`. Nothing when no complete report
// is there yet.
std::optional<CursorReport> take_cursor_report(std::string& input);

struct Size {
  int cols = 0, rows = 0;
  bool operator==(const Size&) const = default;
};

// What a terminal that cannot tell is taken to be.
inline constexpr Size assumed_size{80, 24};

// The bytes that ask for the size, and the size an answer gives.
inline constexpr std::string_view size_question = "\x1b[999;999H\x1b[6n";
inline Size size_from(CursorReport report) { return Size{report.col, report.row}; }

// The bytes that ask whether REP repeats `glyph` (the bytes of one glyph the
// pictures use), and whether an answer says it does. They leave the glyph
// twice (or once) at the start of row 2, for the first picture to clear.
std::string repeat_question(std::string_view glyph);
bool repeats(CursorReport answer);

}  // namespace term
