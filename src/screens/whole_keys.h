// Keys on the screens: an extended key read as one key, and the presses
// that clicks on a box stand for.
#pragma once

#include <vector>

#include "console/clicks.h"
#include "console/key_codes.h"

namespace screens {

namespace keys = con::keys;

// Reads one key, clicks counting as `clicks` says; for an extended key, the
// 0 is read away and the scan code returned.
int read_whole_key(const con::ClickMap& clicks = {});

// `count` presses of the extended key `scan`, as the keyboard gives them.
std::vector<int> presses(int scan, int count);

// The clicks of an open box: one on a target inside gives its keys, one
// elsewhere inside does nothing, one outside is Esc, which closes the box.
con::ClickMap box_clicks(const con::Rect& box, std::vector<con::ClickTarget> inside = {});

}  // namespace screens
