// The items of the menu bar, and how a screen ends.
#pragma once

namespace screens {

// The items of the menu bar; no_item is the place after EXIT/Save that the
// About box's Left key selects, where nothing is highlighted.
enum Item : int { about = 1, security, long_distance, modem, behavior, exit_save, no_item };

// How a screen ends: back to the menu (item, when not 0, becomes the menu's
// selected item) or on to the screen of `item`.
struct Next {
  int item = 0;
  bool open = false;
};
inline constexpr Next to_menu{};
constexpr Next open_item(int item) { return {item, true}; }
constexpr Next select_item(int item) { return {item, false}; }

}  // namespace screens
