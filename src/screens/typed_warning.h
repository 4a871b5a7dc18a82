// A typed value is stored as typed, even one that breaks its setting's
// convention (a number, a time); the operator is told what is wrong with it
// in the words `set` uses when it refuses the same value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/catalog.h"

namespace screens {

// "LD Start 7 is not a time from 00:00 to 23:59"; nothing when the value
// keeps its convention, or is wrong in a way typing cannot make it.
std::optional<std::string> convention_warning(const settings::Setting& s, std::string_view value);

}  // namespace screens
