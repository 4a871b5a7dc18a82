/*
 * Warns about a typed value that set refuses but could force.
 */
#include "screens/typed_warning.h"

namespace screens {

std::optional<std::string> convention_warning(const settings::Setting& s, std::string_view value) {
  const std::string_view v = settings::trim_right(value);
  const settings::Checked checked = settings::check_for_set(s, v, false);
  // Values that set stores, or cannot force, get no warning.
  if (checked.stored || !checked.forcible) return std::nullopt;
  return std::string(s.label) + " " + std::string(v) + " " + checked.why;
}

}  // namespace screens
