// The keyboard protocol that gives the Esc key a sequence of its own
// (ESC [ 27 u) instead of the ESC byte every sequence starts with. Asked at
// start-up, together with a question every terminal answers, so that a
// terminal that ignores it costs no wait: one that speaks it answers
// ESC [ ? flags u first. Its "disambiguate escape codes" level is pushed
// while the program runs and popped on every way out.
#pragma once

#include <string>
#include <string_view>

namespace term {

inline constexpr std::string_view protocol_question = "\x1b[?u";
inline constexpr std::string_view protocol_push = "\x1b[>1u";
inline constexpr std::string_view protocol_pop = "\x1b[<u";

// Finds the answer to protocol_question in `input` and takes it out; whether
// it was there. Whatever else came stays.
bool take_protocol_answer(std::string& input);

}  // namespace term
