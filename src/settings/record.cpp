/*
 * Keeps one string per file line, counted from 1; each write goes through a TextRef bound to the
 * capacity that line's row in the settings table gives.
 */
#include "settings/record.h"

namespace settings {

namespace {

const Setting& setting_on(int line) { return *by_line()[static_cast<std::size_t>(line - 1)]; }

}  // namespace

Record::Record() {
  // Defaults also pass through assign, so one longer than its line's capacity is stored cut.
  for (const Setting& s : table) line_ref(s.line).assign(s.default_value);
}

TextRef Record::line_ref(int line) {
  return TextRef(lines_[static_cast<std::size_t>(line - 1)], setting_on(line).capacity);
}

std::string_view Record::line(int line) const { return lines_[static_cast<std::size_t>(line - 1)]; }

std::vector<TextRef> file_lines(Record& r) {
  std::vector<TextRef> lines;
  // Each TextRef points into this record, so the vector is only good while r lives.
  for (int n = 1; n <= file_line_count; ++n) lines.push_back(r.line_ref(n));
  return lines;
}

bool same_values(const Record& a, const Record& b) {
  for (int n = 1; n <= file_line_count; ++n) {
    if (a.line(n) != b.line(n)) return false;
  }
  return true;
}

}  // namespace settings
