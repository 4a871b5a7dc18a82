// The terminal's answers to the start-up questions share one form: an
// introducer, parameters of digits and semicolons, and a final byte. They
// come mixed with whatever keys were typed meanwhile, and each question's
// reader finds its answers here and takes them out.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace term {

struct FoundAnswer {
  std::size_t start, end;   // where the answer stands in the input, end past its final byte
  std::string_view params;  // the digits and semicolons between introducer and final byte
};

// The first complete answer in `input` at or after `from` that starts with
// `intro` and ends with `final`; one not complete yet is passed over.
std::optional<FoundAnswer> find_answer(std::string_view input, std::string_view intro, char final,
                                       std::size_t from = 0);

}  // namespace term
