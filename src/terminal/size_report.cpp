/*
 * Finds a cursor position report in terminal input by trying each ESC [ in turn as rows ; columns
 * R, and cuts the first complete one out.
 */
#include "terminal/size_report.h"

#include <cctype>

namespace term {
namespace {

constexpr int max_number = 9999;

// Reads decimal digits at `at`, moving past them; -1 when there are none.
int number_at(std::string_view s, std::size_t& at) {
  const std::size_t start = at;
  int n = 0;
  while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) {
    // Growth stops at max_number but digits are still consumed, so "123456" gives 12345 and `at`
    // ends past all six.
    if (n < max_number) n = n * 10 + (s[at] - '0');
    ++at;
  }
  return at == start ? -1 : n;
}

}  // namespace

std::optional<Size> take_size_answer(std::string& input) {
  for (std::size_t start = input.find("\x1b["); start != std::string::npos; start = input.find("\x1b[", start + 1)) {
    std::size_t at = start + 2;
    const int rows = number_at(input, at);
    if (rows < 1 || at >= input.size() || input[at] != ';') continue;
    ++at;
    const int cols = number_at(input, at);
    if (cols < 1 || at >= input.size() || input[at] != 'R') continue;
    input.erase(start, at + 1 - start);
    // The report gives rows first, so "24;80R" returns cols 80, rows 24.
    return Size{cols, rows};
  }
  return std::nullopt;
}

}  // namespace term
