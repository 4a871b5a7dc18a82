// Reading and writing RINGWARD.CFG, the file the add-on reads.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "posix/atomic_replace.h"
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
  bool never_saved = false;  // unreadable, and no save may go there either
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
// blocks: a FIFO or a device is not read but reported as unreadable, and
// so is a link that is not followed (see posix::follow_links).
LoadResult load(Record& r, const char* path = file_name);

// What a save did.
struct SaveResult {
  enum class Outcome {
    saved,      // the file now holds the record
    unchanged,  // nothing was edited: the file was left exactly as it was
    failed,     // the file is as it was; `reason` says why
    conflict,   // not written: the file changed since it was read, was
                // removed, or could not be read at all; `reason` says which
    refused,    // not written, and no save can go there: the file is not a
                // regular file, or a link to it is not trusted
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
// either replaced whole or left exactly as it was (see posix::ReplaceLock),
// its bytes kept as its backup unless Backup::none. When the record equals
// the values loaded from a regular file, nothing is written. Unless
// `overwrite`, a file that is no longer the one loaded, or that could not be
// read, is not replaced (a conflict). Only a regular file the user may write
// is replaced, or a new one made. Copies of this program serialise this step
// with an advisory lock on the folder, held from the check of the file to
// its replacement. On success `origin` becomes what was saved.
SaveResult save(Record& r, Origin& origin, bool overwrite = false, const char* path = file_name,
                posix::Backup backup = posix::Backup::keep);

// The same under a lock already held, for a caller that read the file under
// it too, so that no other copy can come between; never overwrites.
SaveResult save(posix::ReplaceLock& lock, Record& r, Origin& origin, posix::Backup backup);

// Why the file cannot be replaced, in words for the operator.
std::string refusal_reason(const posix::ReplaceStatus& status);

}  // namespace settings
