// The menu bar on row 7: an item for each screen and EXIT/Save, the selected
// one in white on red, and the rules by which keys and clicks move and open
// the selection.
#pragma once

#include <string_view>

#include "console/clicks.h"
#include "screens/next.h"
#include "screens/session.h"

namespace screens {

// The bar's keys on the help line; arrows are code-page-437 glyphs.
inline constexpr std::string_view bar_help =
    "\x1B\x1A Enter S D O B: choose  E/Esc: save, exit  F1/?: help  F2: changes";

// Draws the bar with the selected item highlighted and clears the work area
// below it, which removes whatever box stood there.
void draw_menu_bar(const Selections& selections);

// Moves the selection as `key` says (an extended key by its scan code);
// true when the key opens the selected item.
bool take_bar_key(Selections& selections, int key);

// A click on an item stands for the keys that select and open it.
con::ClickMap bar_clicks(const Selections& selections);

// The screen the item opens; null for EXIT/Save, which ends the program
// from the menu loop.
using ItemScreen = Next (*)(Session&);
ItemScreen screen_of(int item);

// What the item opens, in a few words; empty for the place after EXIT/Save.
std::string_view item_opens(int item);

}  // namespace screens
