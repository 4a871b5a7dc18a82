// Keys on the screens: an extended key read as one key, and the presses
// that clicks on a box stand for.
#pragma once

#include <vector>

#include "console/clicks.h"
#include "console/key_codes.h"

namespace screens {

namespace keys = con::keys;

// A key as one read: an extended key's scan code, or an ordinary key's byte.
// The two can share a number (F1's scan code is ';'), and some keys mean
// something only in one of the two forms.
struct WholeKey {
  int code;
  bool extended;
  bool is(int scan) const { return extended && code == scan; }
  bool is_typed(int byte) const { return !extended && code == byte; }
};

// F1, or ? typed: wherever nothing is being typed, they ask for help.
inline bool asks_for_help(WholeKey key) { return key.is(keys::f1) || key.is_typed('?'); }

// Reads one key, clicks counting as `clicks` says; for an extended key, the
// 0 is read away.
WholeKey read_key(const con::ClickMap& clicks = {});
// The same, for the screens that treat a scan code as the byte it equals.
int read_whole_key(const con::ClickMap& clicks = {});

// `count` presses of the extended key `scan`, as the keyboard gives them.
std::vector<int> presses(int scan, int count);

// The clicks of an open box: one on a target inside gives its keys, one
// elsewhere inside does nothing, one outside is Esc, which closes the box.
con::ClickMap box_clicks(const con::Rect& box, std::vector<con::ClickTarget> inside = {});

}  // namespace screens
