#include "terminal/secondary_attributes.h"

#include <algorithm>

#include "terminal/answer_scan.h"

namespace term {
namespace {

constexpr std::string_view intro = "\x1b[>";
// No terminal's number is longer; stops overflow.
constexpr int max_number = 99999;

bool digit(char c) { return c >= '0' && c <= '9'; }

// The first number of the parameters in `params` (digits and semicolons),
// nothing when it has none.
std::optional<int> first_number(std::string_view params) {
  if (params.empty() || !digit(params.front())) return std::nullopt;
  int n = 0;
  for (std::size_t i = 0; i < params.size() && digit(params[i]); ++i) {
    n = std::min(n * 10 + (params[i] - '0'), max_number);
  }
  return n;
}

}  // namespace

std::optional<int> take_secondary_attributes(std::string& input) {
  std::optional<int> id;
  bool answered = false;
  for (auto a = find_answer(input, intro, 'c'); a; a = find_answer(input, intro, 'c', a->start)) {
    if (!answered) {
      id = first_number(a->params);
      answered = true;
    }
    input.erase(a->start, a->end - a->start);
  }
  return id;
}

}  // namespace term
