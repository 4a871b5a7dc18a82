#include <string>

#include "console/console.h"
#include "console/text_edit.h"

namespace con {

namespace {

constexpr int enter = 13, esc = 27, backspace = 8;

bool is_blank(int k) { return k == ' ' || (k >= 9 && k <= 13); }

// A key read for token input, echoed as getche would echo it, on request.
struct Key {
  int code;
  bool fresh;  // read from the keyboard, not the pending slot
  void echo() const {
    if (fresh) putch(code);
  }
};

Key read_key() {
  bool fresh = state.pending < 0;
  return Key{getch(), fresh};
}

// The word ends at `key`: it is echoed and left pending for whoever reads next.
int end_word(const std::string& word, const Key& key, settings::TextRef dest) {
  key.echo();
  ungetch(key.code);
  if (word.empty()) return 0;
  dest.assign(word);
  return 1;
}

}  // namespace

// Control keys are editing, never data: Backspace erases, Esc cancels with
// Enter left pending (so the screen goes on as after Enter, and Esc never
// reaches the menu, where it would save and quit), an extended key before
// anything is stored cancels, and the other controls are dropped. So no
// control byte can end up in a setting, and a stray key cannot empty one.
int cscanf(int width, settings::TextRef dest) {
  std::string word;
  for (;;) {
    Key key = read_key();
    if (key.code == esc) {
      ungetch(enter);
      return 0;
    }
    if (key.code == backspace) {
      erase_last(word);
    } else if (key.code == 0) {
      return end_word(word, key, dest);
    } else if (is_blank(key.code)) {
      if (!word.empty()) return end_word(word, key, dest);
      key.echo();
    } else if (key.code < 32) {
      // another control character: dropped
    } else if (static_cast<int>(word.size()) >= width) {
      return end_word(word, key, dest);
    } else {
      word.push_back(static_cast<char>(key.code));
      key.echo();
    }
  }
}

}  // namespace con
