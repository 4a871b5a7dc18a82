// Replacing a file's bytes so that whoever reads it finds the old bytes or
// the new ones, whole: never a mix, never an empty file, even when the writer
// is killed half-way or the machine stops. The new bytes go durably into a
// temporary file beside the old one, which is then renamed over it. A file
// with more than one name is written in place instead, so that every name
// keeps showing it; its backup is then on disk before the first byte moves.
//
// Copies of a program serialise this with an advisory lock on the folder, so
// that one can check the file and replace it before another looks; while
// holding it, a copy clears the temporary files that killed copies left.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "posix/follow_links.h"
#include "posix/replace_status.h"

namespace posix {

// How long taking the lock may wait for another process that holds it.
struct LockWait {
  std::chrono::milliseconds limit = std::chrono::seconds(10);
  std::function<void()> on_busy;  // called once, when the lock is found held
};

// Whether a replacement keeps the bytes it replaces as the file's backup.
enum class Backup { keep, none };

// The lock under which one file is replaced. Taking it follows symbolic
// links from the path (refusing untrusted ones, see follow_links), so that a
// replacement writes the file a link points to and leaves the link in place,
// and then waits for the lock of the folder that file is in. Destroying it
// releases the lock, as does the end of the process, however it ends.
class ReplaceLock {
 public:
  explicit ReplaceLock(const std::string& path, const LockWait& wait = {});
  ~ReplaceLock();
  ReplaceLock(const ReplaceLock&) = delete;
  ReplaceLock& operator=(const ReplaceLock&) = delete;

  // Whether the lock is held; if not, why: the links could not be followed
  // or were refused, the folder could not be opened (in_folder), or another
  // process held the lock too long (lock_busy).
  ReplaceStatus status() const { return status_; }

  // The file itself, once links are followed, its folder, and the backup
  // beside it: the file's name with ".bak" added.
  const std::string& file() const { return file_; }
  const std::string& folder() const { return folder_; }
  std::string backup_file() const { return file_ + ".bak"; }

  // The folder as a person would name it: absolute where it can be.
  std::string folder_shown() const;

  // Whether the file may be replaced: it is missing, or a regular file the
  // user may write (as the kernel decides, so root may write any).
  ReplaceStatus check() const;

  // Replaces the file's bytes with `bytes`, keeping an existing file's owner
  // and mode; a new file gets 0666 less the umask. With Backup::keep the
  // bytes replaced go first, durably and atomically, into backup_file(),
  // with the file's owner and mode. A file with several names is rewritten
  // in place after that; a kill during that write leaves it old or new,
  // or, only when the new bytes are fewer, the new bytes followed by the
  // end of the old ones (the backup shows which). A file-size limit makes
  // this fail with EFBIG rather than kill the process. On failure the file
  // is as it was and no temporary file is left.
  ReplaceStatus replace(std::string_view bytes, Backup backup = Backup::none);

 private:
  ReplaceStatus status_;
  std::string file_;
  std::string folder_;
  int folder_fd_ = -1;
};

}  // namespace posix
