// The secondary device attributes (ESC [ > c), which a terminal answers
// with ESC [ > id ; version ; ... c: `id` names the kind of terminal (77 is
// mintty, 41 xterm, 84 tmux, 83 screen, ...). Asked at start-up with the
// other questions, before the one every terminal answers, so that a terminal
// that ignores it costs no wait.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace term {

inline constexpr std::string_view secondary_attributes_question = "\x1b[>c";

// Takes every complete answer to secondary_attributes_question out of
// `input`, whatever its numbers; the first answer's `id`, nothing when none
// came (or it gave no number). Whatever else came stays, and so does an
// answer not complete yet.
std::optional<int> take_secondary_attributes(std::string& input);

}  // namespace term
