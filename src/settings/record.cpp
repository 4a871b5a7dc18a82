#include "settings/record.h"

#include "settings/catalog.h"

namespace settings {

Record cfg;

void reset(Record& r) {
  for (const Setting& s : table) s.value(r).assign(s.default_value);
}

std::array<TextRef, file_line_count> file_lines(Record& r) {
  const auto& lines = by_line();
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<TextRef, file_line_count>{lines[I]->value(r)...};
  }(std::make_index_sequence<file_line_count>{});
}

bool same_values(Record& a, Record& b) {
  const auto x = file_lines(a), y = file_lines(b);
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (x[i].view() != y[i].view()) return false;
  }
  return true;
}

// The record starts from its defaults before anything else runs.
namespace {
struct DefaultsAtStart {
  DefaultsAtStart() { reset(cfg); }
} defaults_at_start;
}  // namespace

}  // namespace settings
