// Reading and writing RINGWARD.CFG, the file the add-on reads.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "settings/findings.h"
#include "settings/record.h"

namespace settings {

inline constexpr const char* file_name = "RINGWARD.CFG";

// What stood at the settings path when it was last read or written, so that
// a save can tell whether somebody else has replaced or changed it since.
struct FileState {
  enum class Kind { missing, regular, unreadable };
  Kind kind = Kind::missing;
  std::string reason;  // unreadable: why, in a few words
  dev_t device = 0;
  ino_t inode = 0;
  std::uint64_t size = 0;
  std::uint64_t digest = 0;  // of every byte of the file
  bool operator==(const FileState&) const = default;
};

struct LoadResult {
  FileState file;
  std::vector<Finding> findings;
};

// Fills the record from the file, line by line. A missing or unreadable file
// leaves the record as it is; so do lines the file does not have. Never
// blocks: a FIFO or a device is not read but reported as unreadable.
LoadResult load(Record& r, const char* path = file_name);

// What a save did.
struct SaveResult {
  enum class Outcome {
    saved,      // the file now holds the record
    unchanged,  // nothing was edited: the file was left exactly as it was
    failed,     // the file is as it was; `reason` says why
    conflict,   // not written: the file changed since it was read, or could
                // not be read at all; `reason` says which
  };
  Outcome outcome = Outcome::saved;
  std::string reason;
  bool ok() const { return outcome == Outcome::saved || outcome == Outcome::unchanged; }
};

// The file as it was read, and the values it held, for saving over it.
struct Origin {
  FileState file;
  Record values;
};

// Writes the 22 values, each ending in CR LF, atomically: the old file is
// either replaced whole or left exactly as it was. When the record equals the
// values loaded from a regular file, nothing is written. Unless `overwrite`,
// a file that is no longer the one loaded, or that could not be read, is not
// replaced (a conflict). Copies of this program serialise this step with an
// advisory lock on the folder. On success `origin` becomes what was saved.
SaveResult save(Record& r, Origin& origin, bool overwrite = false, const char* path = file_name);

}  // namespace settings
