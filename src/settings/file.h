// Reading and writing RINGWARD.CFG, the file the add-on reads.
#pragma once

#include <string>

#include "settings/record.h"

namespace settings {

inline constexpr const char* file_name = "RINGWARD.CFG";

// Fills the record from the file, line by line. A missing or unreadable file
// leaves the record as it is; so do lines the file does not have.
void load(Record& r, const char* path = file_name);

// The outcome of a save: ok, or the reason it failed.
struct SaveResult {
  bool ok = true;
  std::string reason;  // the system's error text when !ok
};

// Writes the 22 values, each ending in CR LF, atomically: the old file is
// either replaced whole or left exactly as it was.
SaveResult save(Record& r, const char* path = file_name);

}  // namespace settings
