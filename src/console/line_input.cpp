#include <optional>
#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/text_edit.h"

namespace con {

using namespace keys;

// Enter is not echoed: the caller redraws the value where it belongs, and an
// echoed line end could scroll the window under it.
std::optional<std::string> gets(std::size_t max_len) {
  std::string line;
  for (;;) {
    int k = getch();
    if (k == enter) {
      return line;
    }
    if (k == esc) return std::nullopt;
    if (k == 0) {
      getch();  // the scan code of an extended key
    } else if (k == backspace) {
      erase_last(line);
    } else if (k < 32) {
      // another control character: dropped
    } else if (line.size() >= max_len) {
      putch(bell);
    } else {
      line.push_back(static_cast<char>(k));
      putch(k);
    }
  }
}

}  // namespace con
