#include "terminal/keyboard_protocol.h"

namespace term {

bool take_protocol_answer(std::string& input) {
  for (std::size_t start = input.find("\x1b[?"); start != std::string::npos; start = input.find("\x1b[?", start + 1)) {
    std::size_t at = start + 3;
    while (at < input.size() && input[at] >= '0' && input[at] <= '9') ++at;
    if (at == start + 3 || at >= input.size() || input[at] != 'u') continue;
    input.erase(start, at + 1 - start);
    return true;
  }
  return false;
}

}  // namespace term
