/*
 * Finds answers by their introducer, then the run of digits and semicolons after it.
 */
#include "terminal/answer_scan.h"

namespace term {

std::optional<FoundAnswer> find_answer(std::string_view input, std::string_view intro, char final,
                                       std::size_t from) {
  // Each miss retries from the byte after that introducer, so "\x1b[12;" cut short before a
  // complete "\x1b[3;4R" does not hide the later answer.
  for (std::size_t start = input.find(intro, from); start != std::string_view::npos;
       start = input.find(intro, start + 1)) {
    const std::size_t params = start + intro.size();
    std::size_t at = params;
    while (at < input.size() && ((input[at] >= '0' && input[at] <= '9') || input[at] == ';')) ++at;
    if (at < input.size() && input[at] == final) return FoundAnswer{start, at + 1, input.substr(params, at - params)};
  }
  return std::nullopt;
}

}  // namespace term
