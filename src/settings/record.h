// The values of the file's lines, in file order: the settings of the add-on
// and the two lines at the top of the file that pass through untouched. What
// each line is, and how much it holds, is its row in the settings table
// (settings/catalog.h); the record holds nothing else.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "settings/catalog.h"
#include "settings/text.h"

namespace settings {

class Record {
 public:
  // Every line holds its default.
  Record();

  // The value on `line`, from 1.
  std::string_view line(int line) const;
  // The same value to change: cut to the line's capacity whenever written.
  TextRef line_ref(int line);

 private:
  std::array<std::string, file_line_count> lines_;
};

// The record's values in the order of the file's lines.
std::vector<TextRef> file_lines(Record& r);

// Whether both records hold the same bytes on every line.
bool same_values(const Record& a, const Record& b);

}  // namespace settings
