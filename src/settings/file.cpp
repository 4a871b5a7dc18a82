#include "settings/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "posix/atomic_replace.h"
#include "settings/line_reader.h"

namespace settings {

namespace {

// How much of a file is kept for reading its lines; the rest only counts
// towards its digest. Far more than 22 lines of settings ever need.
constexpr std::size_t max_bytes_kept = 1 << 20;

// FNV-1a, enough to tell one version of a small text file from another.
struct Digest {
  std::uint64_t value = 14695981039346656037ull;
  void add(std::string_view bytes) {
    for (unsigned char c : bytes) value = (value ^ c) * 1099511628211ull;
  }
};

std::string kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder";
  if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
  if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
  return "it is not a regular file";
}

// Looks at what stands at `path` without ever blocking (a FIFO with no
// writer would hang an ordinary open) and, for a regular file, reads it:
// every byte goes into the digest and the first max_bytes_kept into `kept`.
FileState examine(const char* path, std::string* kept) {
  FileState found;
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return found;
    found.kind = FileState::Kind::unreadable;
    found.reason = std::strerror(errno);
    return found;
  }
  struct stat st;
  const bool stated = ::fstat(fd, &st) == 0;
  if (!stated || !S_ISREG(st.st_mode)) {
    found.kind = FileState::Kind::unreadable;
    found.reason = stated ? kind_of(st.st_mode) : std::strerror(errno);
    ::close(fd);
    return found;
  }
  found.kind = FileState::Kind::regular;
  found.device = st.st_dev;
  found.inode = st.st_ino;
  Digest digest;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      found.kind = FileState::Kind::unreadable;
      found.reason = std::strerror(errno);
      break;
    }
    if (n == 0) break;
    const std::string_view bytes(buf, static_cast<std::size_t>(n));
    digest.add(bytes);
    found.size += bytes.size();
    if (kept && kept->size() < max_bytes_kept) kept->append(bytes.substr(0, max_bytes_kept - kept->size()));
  }
  found.digest = digest.value;
  ::close(fd);
  return found;
}

std::string file_image(Record& r) {
  std::string image;
  for (const TextRef& value : file_lines(r)) {
    image += value.view();
    image += "\r\n";
  }
  return image;
}

// The system's reason; when no file could be made in the folder, the reason
// names the folder, since the settings file itself may well be writable.
SaveResult failure(const posix::ReplaceLock& lock, posix::ReplaceStatus status) {
  std::string reason = std::strerror(status.error);
  if (status.in_folder) reason = "cannot create a file in " + lock.folder_shown() + ": " + reason;
  return {SaveResult::Outcome::failed, std::move(reason)};
}

}  // namespace

LoadResult load(Record& r, const char* path) {
  LoadResult result;
  std::string bytes;
  result.file = examine(path, &bytes);
  if (result.file.kind != FileState::Kind::regular) return result;
  LineReader reader(bytes);
  std::string_view line;
  bool cut = false;
  for (TextRef value : file_lines(r)) {
    if (!reader.next(line, cut)) break;
    value.assign(line);
  }
  result.findings = check_lines(bytes, bytes.size() == result.file.size);
  for (Finding& f : check_values(r)) result.findings.push_back(std::move(f));
  return result;
}

SaveResult save(Record& r, Origin& origin, bool overwrite, const char* path) {
  // Held from the check of the file to its replacement, so that two copies
  // of the editor cannot both decide the file is theirs.
  posix::ReplaceLock lock(path);
  if (!lock.status().ok()) return failure(lock, lock.status());

  if (!overwrite && origin.file.kind == FileState::Kind::regular && same_values(r, origin.values)) {
    return {SaveResult::Outcome::unchanged, {}};
  }
  if (!overwrite && origin.file.kind == FileState::Kind::unreadable) {
    return {SaveResult::Outcome::conflict, "it could not be read when it was opened (" + origin.file.reason + ")"};
  }
  if (!overwrite && !(examine(lock.file().c_str(), nullptr) == origin.file)) {
    return {SaveResult::Outcome::conflict, "it was changed by another program since it was read"};
  }

  const posix::ReplaceStatus replaced = lock.replace(file_image(r));
  if (!replaced.ok()) return failure(lock, replaced);
  origin.file = examine(lock.file().c_str(), nullptr);
  origin.values = r;
  return {};
}

}  // namespace settings
