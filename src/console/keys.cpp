#include "console/console.h"

namespace con {

int getch() {
  if (console.pending >= 0) {
    int k = console.pending;
    console.pending = -1;
    return k;
  }
  // The operator sees the screen only when the program waits for a key, so
  // the half-drawn states of a redraw never show.
  if (console.display && !console.keyboard->key_ready()) console.display->present(console.screen);
  return console.keyboard->wait_key();
}

void ungetch(int ch) {
  if (console.pending < 0) console.pending = ch;
}

}  // namespace con
