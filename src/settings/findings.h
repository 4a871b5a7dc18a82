// What the editor finds in RINGWARD.CFG that it would not have written
// there, and how the operator is told.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/record.h"

namespace settings {

// One thing in the file that the editor would not have written there.
struct Finding {
  int line;          // 1-22, or 0 for the file as a whole
  std::string text;  // what was found, without naming the line or setting
};

// What the shape of the file tells: lines that do not end where the editor
// would end them, lines cut to fit their setting, lines holding a NUL
// (where every reader stops), and the line count.
// `all_kept` tells whether `bytes` is the whole file or only its start.
std::vector<Finding> check_lines(std::string_view bytes, bool all_kept);

// A save that writes a file with several names in place writes the new
// bytes over the old ones and then cuts the file to their length; stopped in
// between, it leaves the end of the old bytes after the new ones. Those old
// bytes are in the backup at the same offsets: this tells that case apart
// from extra lines put there on purpose. Nothing when it is not the case.
std::vector<Finding> check_cut_short(std::string_view bytes, std::string_view backup, const char* backup_name);

// What is in the record that the editor would never have written there.
std::vector<Finding> check_values(Record& r);

// Where a finding is, as check prints it before the finding's text: the
// file, then the line and the setting's name ("RINGWARD.CFG:12: allow-ld");
// the file alone for the file as a whole.
std::string finding_place(const Finding& finding, std::string_view path);

// The findings in one short line for the operator, naming the file.
std::string summary(const std::vector<Finding>& findings, const char* path);

}  // namespace settings
