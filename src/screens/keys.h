// Key codes as the console delivers them; an extended key arrives as 0 and
// then its scan code.
#pragma once

namespace screens::keys {

constexpr int enter = 13, esc = 27, space = 32;
constexpr int up = 72, down = 80, left = 75, right = 77;

// Reads one key; for an extended key, the 0 is read away and the scan code
// returned, so that the key acts as one.
int read_whole();

}  // namespace screens::keys
