#include "console/console.h"

namespace con {

int getch() {
  if (state.pending >= 0) {
    int k = state.pending;
    state.pending = -1;
    return k;
  }
  // The operator sees the screen only when the program waits for a key, so
  // the half-drawn states of a redraw never show.
  if (state.display && !state.keyboard->key_ready()) state.display->present(state.screen);
  return state.keyboard->wait_key();
}

int getche() {
  bool fresh = state.pending < 0;
  int k = getch();
  if (fresh) putch(k);
  return k;
}

int ungetch(int ch) {
  if (state.pending >= 0) return -1;
  state.pending = ch;
  return ch;
}

}  // namespace con
