#include <algorithm>
#include <string>

#include "console/console.h"
#include "console/text_edit.h"

namespace con {

namespace {

constexpr int enter = 13, esc = 27, backspace = 8, bell = 7;

}  // namespace

// Enter is not echoed: the caller redraws the value where it belongs, and an
// echoed line end could scroll the window under it.
int gets(settings::TextRef dest, std::size_t max_len) {
  std::size_t room = std::min(max_len, dest.limit());
  std::string line;
  for (;;) {
    int k = getch();
    if (k == enter) {
      dest.assign(line);
      return 1;
    }
    if (k == esc) return 0;
    if (k == 0) {
      getch();  // the scan code of an extended key
    } else if (k == backspace) {
      erase_last(line);
    } else if (k < 32) {
      // another control character: dropped
    } else if (line.size() >= room) {
      putch(bell);
    } else {
      line.push_back(static_cast<char>(k));
      putch(k);
    }
  }
}

}  // namespace con
