// How the editor's colours show on a terminal without colours.
#pragma once

#include "terminal/sgr.h"

namespace term {

// The attributes a monochrome terminal draws a cell with.
struct Look {
  bool bold = false;
  bool reverse = false;
  bool operator==(const Look&) const = default;
};

Look look_of(Pen pen);

}  // namespace term
