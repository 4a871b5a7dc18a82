// What the operator chose on the command line about the terminal. On its
// own, so that parsing the command line needs nothing of the terminal itself
// (termios, the renderer, the key decoder).
#pragma once

#include <cstdint>
#include <optional>

#include "terminal/profile.h"

namespace term {

struct TerminalChoices {
  std::optional<GlyphSet> charset;  // instead of what TERM and the locale say
  bool mouse = true;                // false: never ask for mouse reports
  std::optional<std::int64_t> esc_delay;  // milliseconds a lone ESC waits; before ESCDELAY
};

}  // namespace term
