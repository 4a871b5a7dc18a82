/*
 * Copies the console's screen, window corners and colours into a SavedScreen and writes each one
 * back, so whatever a box drew over them disappears on restore.
 */
#include "console/saved_screen.h"

#include "console/console.h"

namespace con {

SavedScreen save_screen() {
  return {console.screen, console.win_left, console.win_top, console.win_right, console.win_bottom,
          console.fg,     console.bg};
}

void restore_screen(const SavedScreen& saved) {
  console.screen = saved.screen;
  console.win_left = saved.win_left;
  console.win_top = saved.win_top;
  console.win_right = saved.win_right;
  console.win_bottom = saved.win_bottom;
  console.fg = saved.fg;
  console.bg = saved.bg;
}

}  // namespace con
