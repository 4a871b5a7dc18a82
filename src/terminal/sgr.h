// Colours: the 16-colour PC palette as ANSI select-graphic-rendition codes,
// or, on a monochrome terminal, the attributes that stand in for them.
#pragma once

#include <optional>
#include <string>

#include "terminal/profile.h"

namespace term {

// The colours the terminal draws with: palette foreground 0-15, background 0-7.
struct Pen {
  int fg = 7;
  int bg = 0;
  bool operator==(const Pen&) const = default;
};

// The ANSI colour number (0-7) of a palette colour's low three bits: the PC
// palette has red and blue the other way round (palette 1 is blue, ANSI 4).
int ansi_colour(int vga);

// Appends the shortest sequence that takes the terminal from pen `from`
// (nullopt: unknown, maybe with other attributes set) to `to`. Nothing when
// the two show alike.
void append_sgr(std::string& out, const std::optional<Pen>& from, Pen to, const Profile& profile);

}  // namespace term
