// Replacing a file's bytes so that whoever reads it finds the old bytes or
// the new ones, whole: never a mix, never an empty file, even when the writer
// is killed half-way or the machine stops. The new bytes go durably into a
// temporary file beside the old one, which is then renamed over it.
//
// Copies of a program serialise this with an advisory lock on the folder, so
// that one can check the file and replace it before another looks; while
// holding it, a copy clears the temporary files that killed copies left.
#pragma once

#include <string>
#include <string_view>

namespace posix {

// How a step ended: error 0 when it went through, otherwise the system's
// error number. `in_folder`: no file could be made in the folder at all, so
// the fault is the folder's (the file itself may well be writable).
struct ReplaceStatus {
  int error = 0;
  bool in_folder = false;
  bool ok() const { return error == 0; }
};

// The folder a path names its file in ("." when it names none) and the
// file's name there.
std::string folder_of(const std::string& path);
std::string name_in_folder(const std::string& path);

// The lock under which one file is replaced. Taking it follows symbolic
// links from the path, so that a replacement writes the file a link points
// to and leaves the link in place, and then waits for the lock of the folder
// that file is in. Destroying it releases the lock, as does the end of the
// process, however it ends.
class ReplaceLock {
 public:
  explicit ReplaceLock(const std::string& path);
  ~ReplaceLock();
  ReplaceLock(const ReplaceLock&) = delete;
  ReplaceLock& operator=(const ReplaceLock&) = delete;

  // Whether the lock is held; if not, why: the links could not be followed,
  // or the folder could not be opened (in_folder).
  ReplaceStatus status() const { return status_; }

  // The file itself, once links are followed, and its folder.
  const std::string& file() const { return file_; }
  const std::string& folder() const { return folder_; }

  // The folder as a person would name it: absolute where it can be.
  std::string folder_shown() const;

  // Replaces the file's bytes with `bytes`, keeping an existing file's owner
  // and mode; a new file gets 0666 less the umask. A file-size limit makes
  // this fail with EFBIG rather than kill the process. On failure the file is
  // exactly as it was and no temporary file is left.
  ReplaceStatus replace(std::string_view bytes);

 private:
  ReplaceStatus status_;
  std::string file_;
  std::string folder_;
  int folder_fd_ = -1;
};

}  // namespace posix
