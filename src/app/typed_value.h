// A value typed on the command line, as the settings file holds it. What get
// and show print in the locale, set takes back: UTF-8 text, each character
// one of code page 437's; and where the locale is not UTF-8, also the ASCII
// stand-ins those commands print there for the other bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/catalog.h"

namespace rw {

// The code-page-437 bytes of `typed` for `s`: nothing when it is not UTF-8
// or holds a character that code page 437 does not have. Unless `utf8`, an
// ASCII character that `s` never holds, but that stands for exactly one
// byte `s` may hold, is taken for that byte: '#' for the square of a flag
// mask. A character that stands for several, or that `s` holds as it is,
// stays as typed.
std::optional<std::string> typed_value(const settings::Setting& s, std::string_view typed, bool utf8);

}  // namespace rw
