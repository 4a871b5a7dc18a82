#include "console/console.h"
#include "console/key_codes.h"

namespace con {

namespace {

const ClickMap no_clicks;

}  // namespace

int getch() { return getch(no_clicks); }

int getch(const ClickMap& clicks) {
  if (console.pending >= 0) {
    int k = console.pending;
    console.pending = -1;
    return k;
  }
  for (;;) {
    if (!console.clicked.empty()) {
      const int k = console.clicked.front();
      console.clicked.pop_front();
      return k;
    }
    // The operator sees the screen only when the program waits for a key, so
    // the half-drawn states of a redraw never show.
    if (console.display && !console.keyboard->key_ready()) console.display->present(console.screen);
    const int k = console.keyboard->wait_key();
    if (k != keys::mouse) return k;
    const std::vector<int> keys = keys_for(clicks, console.keyboard->take_mouse());
    console.clicked.insert(console.clicked.end(), keys.begin(), keys.end());
  }
}

void ungetch(int ch) {
  if (console.pending < 0) console.pending = ch;
}

}  // namespace con
