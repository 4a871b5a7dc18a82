#include "terminal/cursor_report.h"

#include <cctype>

#include "terminal/answer_scan.h"

namespace term {
namespace {

constexpr int max_number = 9999;

// Reads decimal digits at `at`, moving past them; -1 when there are none.
int number_at(std::string_view s, std::size_t& at) {
  const std::size_t start = at;
  int n = 0;
  while (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) {
    if (n < max_number) n = n * 10 + (s[at] - '0');
    ++at;
  }
  return at == start ? -1 : n;
}

// The repeat question writes its glyph from the start of row 2.
constexpr std::string_view question_start = "\x1b[2H";
constexpr int question_row = 2, question_col = 1;

}  // namespace

std::optional<CursorReport> take_cursor_report(std::string& input) {
  constexpr std::string_view intro = "\x1b[";
  for (auto a = find_answer(input, intro, 'R'); a; a = find_answer(input, intro, 'R', a->start + 1)) {
    std::size_t at = 0;
    const int row = number_at(a->params, at);
    if (row < 1 || at >= a->params.size() || a->params[at] != ';') continue;
    ++at;
    const int col = number_at(a->params, at);
    if (col < 1 || at != a->params.size()) continue;
    input.erase(a->start, a->end - a->start);
    return CursorReport{row, col};
  }
  return std::nullopt;
}

std::string repeat_question(std::string_view glyph) {
  std::string q(question_start);
  q += glyph;
  q += "\x1b[b\x1b[6n";
  return q;
}

// The glyph and its repeat take two cells; a terminal that ignores REP is
// one cell further on.
bool repeats(CursorReport answer) { return answer.row == question_row && answer.col == question_col + 2; }

}  // namespace term
