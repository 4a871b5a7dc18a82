#include <optional>
#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/text_edit.h"

namespace con {

namespace {

using namespace keys;

bool is_blank(int k) { return k == ' ' || (k >= 9 && k <= 13); }

// A key read for token input; echo() writes it to the window unless it came
// from the pending slot, which holds a key some earlier read already handled.
struct Key {
  int code;
  bool fresh;  // read from the keyboard, not the pending slot
  void echo() const {
    if (fresh) putch(code);
  }
};

Key read_key() {
  bool fresh = console.pending < 0;
  return Key{getch(), fresh};
}

// The word ends at `key`: it is echoed and left pending for whoever reads next.
std::optional<std::string> end_word(std::string& word, const Key& key) {
  key.echo();
  ungetch(key.code);
  if (word.empty()) return std::nullopt;
  return std::move(word);
}

}  // namespace

// Control keys are editing, never data: Backspace erases, Esc cancels with
// Enter left pending (so the screen goes on as after Enter, and Esc never
// reaches the menu, where it would save and quit), an extended key before
// anything is stored cancels, and the other controls are dropped. So no
// control byte can end up in a setting, and a stray key cannot empty one.
std::optional<std::string> cscanf(int width) {
  std::string word;
  for (;;) {
    Key key = read_key();
    if (key.code == esc) {
      ungetch(enter);
      return std::nullopt;
    }
    if (key.code == backspace) {
      erase_last(word);
    } else if (key.code == 0) {
      return end_word(word, key);
    } else if (is_blank(key.code)) {
      if (!word.empty()) return end_word(word, key);
      key.echo();
    } else if (key.code < 32) {
      // another control character: dropped
    } else if (static_cast<int>(word.size()) >= width) {
      return end_word(word, key);
    } else {
      word.push_back(static_cast<char>(key.code));
      key.echo();
    }
  }
}

}  // namespace con
