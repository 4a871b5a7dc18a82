// The editor's own state: the menu's selected item, the key the menu read,
// each settings screen's selected row and the flag-mask editor's position. It lives
// for the whole run; reset() puts it back as it is at start-up.
#pragma once

namespace screens {

// The items of the menu bar; no_item is the place after EXIT/Save that the
// About box's Left key selects, where nothing is highlighted.
enum Item : int { about = 1, security, long_distance, modem, behavior, exit_save, no_item };

struct EditorState {
  int selected_item = about;
  int menu_key = 0;  // the key the menu loop read
  // Selected rows, from 1: a screen reopens on the row it was left on.
  int security_row = 1, long_distance_row = 1, modem_row = 1, behavior_row = 1;
  // Flag-mask editor: the position under the cursor, 0-7 (8 once Right has
  // left the mask).
  int mask_position = 0;
  // Enter just put a setting's default back in place of a value it did not
  // recognise; the help line says so until the next key.
  bool mended = false;
};
extern EditorState editor;

void reset();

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
