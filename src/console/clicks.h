// What the mouse does on the screen the program shows: a table of areas,
// each with the keys a click there stands for. The screens fill it; the
// console turns each mouse event into those keys, so every click acts
// through the same rules as the keyboard.
#pragma once

#include <vector>

#include "console/devices.h"
#include "console/rect.h"

namespace con {

struct ClickTarget {
  Rect area;
  std::vector<int> keys;  // as the keyboard gives them: an extended key is 0 and its scan code
};

struct ClickMap {
  std::vector<ClickTarget> targets;  // the first that holds the click gives its keys
  std::vector<int> elsewhere;         // a click on none of them
  bool wheel = false;                 // the wheel gives Up and Down
};

// The keys `event` stands for under `map`; none when it means nothing there.
std::vector<int> keys_for(const ClickMap& map, const MouseEvent& event);

}  // namespace con
