// The PC key codes the console delivers, in one place for the key decoder
// that makes them, the input routines and screens that read them, and the
// tests that script them. An ordinary key is its code-page-437 byte; an
// extended key arrives as 0 and then its scan code.
#pragma once

namespace con::keys {

// Not a key: what Keyboard::wait_key gives when a mouse event comes next.
inline constexpr int mouse = 0x200;

inline constexpr int bell = 7, backspace = 8, tab = 9, enter = 13, esc = 27, space = 32;

// Scan codes of the extended keys.
inline constexpr int up = 72, down = 80, left = 75, right = 77;
inline constexpr int home = 71, end = 79, page_up = 73, page_down = 81, insert = 82, del = 83;
inline constexpr int f1 = 59, f2 = 60, f3 = 61, f4 = 62, f5 = 63, f6 = 64, f7 = 65, f8 = 66, f9 = 67,
                     f10 = 68, f11 = 133, f12 = 134;

}  // namespace con::keys
