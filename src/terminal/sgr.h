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

// Appends the shortest sequence that takes the terminal from pen `from`
// (nullopt: unknown, maybe with other attributes set) to `to`. Nothing when
// the two show alike.
void append_sgr(std::string& out, const std::optional<Pen>& from, Pen to, const Profile& profile);

}  // namespace term
