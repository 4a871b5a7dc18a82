// mintty's escape-key mode: while it is on, mintty's Esc key sends ESC O [,
// which no other key of mintty's sends, instead of the ESC byte every
// sequence starts with. mintty is known by its answer to the secondary
// device attributes (secondary_attributes.h), which reaches the program
// over any link, or, where no answer comes, by TERM_PROGRAM, which it sets
// for the programs it starts (environment.h). The mode is turned on while
// the program runs and off on every way out.
#pragma once

#include <string_view>

namespace term {

// mintty's `id` in its answer to the secondary device attributes: the
// letter M.
inline constexpr int mintty_id = 77;

inline constexpr std::string_view mintty_escape_key_on = "\x1b[?7727h";
inline constexpr std::string_view mintty_escape_key_off = "\x1b[?7727l";

}  // namespace term
