// The editor's own state: the menu selection, the key the menu read, each
// settings screen's row selector and the flag-mask editor's position. It lives
// for the whole run; reset() puts it back as it is at start-up.
#pragma once

namespace screens {

// The items of the menu bar; no_item is the place after EXIT/Save that the
// About box's Left key selects, where nothing is highlighted.
enum Item : int { about = 1, security, long_distance, modem, behavior, exit_save, no_item };

struct State {
  int select = about;
  int pick = 0;  // the key the menu loop read
  // Row selectors: a screen reopens on the row it was left on.
  int secselect = 1, ldselect = 1, mselect = 1, bselect = 1;
  // Flag-mask editor: position under the cursor (0-7), last key, and whether
  // the current Space has already changed the position.
  int bitpos = 0, toggle = 0, flip = 0;
};
extern State state;

void reset();

// How a screen ends: back to the menu (select, when not 0, becomes the menu's
// selection) or on to the screen of item `select`.
struct Next {
  int select = 0;
  bool open = false;
};
inline constexpr Next to_menu{};
constexpr Next open_item(int item) { return {item, true}; }
constexpr Next select_item(int item) { return {item, false}; }

}  // namespace screens
