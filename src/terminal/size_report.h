// A terminal that reports no size (0x0, as on a serial line or a socket) is
// asked for it: the cursor is sent far right and down, where the terminal
// stops it at its last cell, and a cursor position report (CSI 6 n) tells
// where that is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace term {

struct Size {
  int cols = 0, rows = 0;
  bool operator==(const Size&) const = default;
};

// What a terminal that cannot tell is taken to be.
inline constexpr Size assumed_size{80, 24};

// The bytes that ask.
inline constexpr std::string_view size_question = "\x1b[999;999H\x1b[6n";

// Finds the answer (ESC [ row ; column R) in `input`, takes it out and
// returns it; whatever else came (keys typed meanwhile) stays in `input`.
// Nothing when no complete answer is there yet.
std::optional<Size> take_size_answer(std::string& input);

}  // namespace term
