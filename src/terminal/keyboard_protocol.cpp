/*
 * Removes from the input the first protocol answer whose flags are one number.
 */
#include "terminal/keyboard_protocol.h"

#include "terminal/answer_scan.h"

namespace term {

bool take_protocol_answer(std::string& input) {
  constexpr std::string_view intro = "\x1b[?";
  // A rejected answer stays in the input; the next search starts one byte past it.
  for (auto a = find_answer(input, intro, 'u'); a; a = find_answer(input, intro, 'u', a->start + 1)) {
    // Its flags: one number.
    if (a->params.empty() || a->params.find(';') != std::string_view::npos) continue;
    input.erase(a->start, a->end - a->start);
    return true;
  }
  return false;
}

}  // namespace term
