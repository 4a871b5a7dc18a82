#include "posix/atomic_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "posix/write_all.h"

namespace posix {

namespace {

ReplaceStatus failed(int error) { return {.error = error}; }
ReplaceStatus failed_in_folder(int error) { return {.error = error, .in_folder = true}; }

ReplaceStatus refused(ReplaceStatus::Refusal why, const std::string& subject, const struct stat& st) {
  ReplaceStatus status;
  status.refusal = why;
  status.subject = subject;
  status.owner = st.st_uid;
  status.mode = st.st_mode;
  return status;
}

// Waits for the folder's lock, polling, up to the limit. False when another
// process held it all that time. A lock that the system cannot give at all
// is not waited for: the replacement goes on without it, as it always could.
bool lock_within(int folder_fd, const LockWait& wait) {
  using clock = std::chrono::steady_clock;
  const clock::time_point deadline = clock::now() + wait.limit;
  bool told = false;
  for (;;) {
    if (::flock(folder_fd, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return true;
    const clock::time_point now = clock::now();
    if (now >= deadline) return false;
    if (!told && wait.on_busy) wait.on_busy();
    told = true;
    std::this_thread::sleep_for(std::min<clock::duration>(std::chrono::milliseconds(5), deadline - now));
  }
}

// Temporary files are named after the file, this process and a count, so
// two replacements never share one. Each lives only while its replacement
// holds the folder's lock; any found while holding it is left from one that
// was killed, and goes.
const std::string temp_marker = ".tmp";

std::string temp_name(const std::string& file) {
  static std::atomic<unsigned> count{0};
  return file + temp_marker + "-" + std::to_string(::getpid()) + "-" + std::to_string(count++);
}

void remove_leftovers(int dir_fd, const std::string& name) {
  const int fd = ::dup(dir_fd);
  if (fd < 0) return;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return;
  }
  // The copy shares its reading position with the folder's descriptor,
  // which an earlier listing left at the end.
  ::rewinddir(dir);
  const std::string prefix = name + temp_marker;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view entry = e->d_name;
    if (entry.starts_with(prefix) && (entry.size() == prefix.size() || entry[prefix.size()] == '-')) {
      ::unlinkat(dir_fd, e->d_name, 0);
    }
  }
  ::closedir(dir);
}

// A file-size limit kills a process that writes past it (SIGXFSZ) unless the
// signal is ignored, when the write fails with EFBIG instead: a replacement
// must report that, not die with whatever the program was doing half done.
class NoFileSizeSignal {
 public:
  NoFileSizeSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &saved_);
  }
  ~NoFileSizeSignal() { ::sigaction(SIGXFSZ, &saved_, nullptr); }
  NoFileSizeSignal(const NoFileSizeSignal&) = delete;
  NoFileSizeSignal& operator=(const NoFileSizeSignal&) = delete;

 private:
  struct sigaction saved_ {};
};

// Every byte of a regular file. False with errno set.
bool read_whole(const std::string& file, std::string& bytes) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  char buf[65536];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) != 0) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  const int saved = errno;
  ::close(fd);
  errno = saved;
  return n == 0;
}

// Writes the bytes to a new temporary file, durably, with the old file's
// mode and owner. False with errno set, and `created` telling whether the
// file came to exist.
bool write_temp(const std::string& temp, std::string_view bytes, const struct stat* old, bool& created) {
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  created = fd >= 0;
  if (fd < 0) return false;
  bool ok = true;
  if (old) {
    // Owner first: a change of owner clears the set-id bits that the mode
    // then puts back. Only root can give the file back to its owner; others
    // keep their own.
    ok = fchown(fd, old->st_uid, old->st_gid) == 0 || errno == EPERM;
    ok = ok && fchmod(fd, old->st_mode & 07777) == 0;
  }
  ok = ok && write_all(fd, bytes) && fsync(fd) == 0;
  int saved = errno;
  if (::close(fd) != 0 && ok) return false;
  errno = saved;
  return ok;
}

// Puts `bytes` at `file` through a temporary file renamed over it, with the
// owner and mode of `old` where given.
ReplaceStatus replace_by_rename(int folder_fd, const std::string& file, std::string_view bytes,
                                const struct stat* old) {
  const std::string temp = temp_name(file);
  bool created = false;
  if (!write_temp(temp, bytes, old, created)) {
    const int saved = errno;
    if (!created) return failed_in_folder(saved);
    ::unlink(temp.c_str());
    return failed(saved);
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int saved = errno;
    ::unlink(temp.c_str());
    return failed(saved);
  }
  // Make the rename itself durable; a folder that cannot be synced has
  // still received the new file, so this is not a failure.
  ::fsync(folder_fd);
  return {};
}

bool pwrite_all(int fd, std::string_view bytes) {
  off_t at = 0;
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    at += n;
  }
  return true;
}

// The new bytes over the old ones from offset 0, then the file cut to their
// length, then synced. A failure puts the old bytes back as well as it can.
ReplaceStatus write_in_place(const std::string& file, std::string_view bytes, std::string_view old_bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return failed(errno);
  const auto write_whole = [fd](std::string_view b) {
    return pwrite_all(fd, b) && ::ftruncate(fd, static_cast<off_t>(b.size())) == 0 && ::fsync(fd) == 0;
  };
  ReplaceStatus status;
  if (!write_whole(bytes)) {
    status = failed(errno);
    write_whole(old_bytes);
  }
  ::close(fd);
  return status;
}

}  // namespace

ReplaceLock::ReplaceLock(const std::string& path, const LockWait& wait) : file_(path) {
  status_ = follow_links(file_);
  if (!status_.ok()) return;
  folder_ = folder_of(file_);
  folder_fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd_ < 0) {
    status_ = failed_in_folder(errno);
    return;
  }
  if (!lock_within(folder_fd_, wait)) {
    status_.refusal = ReplaceStatus::Refusal::lock_busy;
    status_.subject = folder_shown();
  }
}

ReplaceLock::~ReplaceLock() {
  if (folder_fd_ >= 0) ::close(folder_fd_);
}

std::string ReplaceLock::folder_shown() const {
  char* full = ::realpath(folder_.c_str(), nullptr);
  if (!full) return folder_;
  std::string name = full;
  std::free(full);
  return name;
}

ReplaceStatus ReplaceLock::check() const {
  if (!status_.ok()) return status_;
  struct stat st;
  if (::stat(file_.c_str(), &st) != 0) return errno == ENOENT ? ReplaceStatus{} : failed(errno);
  if (!S_ISREG(st.st_mode)) return refused(ReplaceStatus::Refusal::not_regular, file_, st);
  if (::faccessat(AT_FDCWD, file_.c_str(), W_OK, AT_EACCESS) != 0) {
    return errno == EACCES ? refused(ReplaceStatus::Refusal::not_writable, file_, st) : failed(errno);
  }
  return {};
}

ReplaceStatus ReplaceLock::replace(std::string_view bytes, Backup backup) {
  if (ReplaceStatus checked = check(); !checked.ok()) return checked;
  struct stat old;
  const bool exists = ::stat(file_.c_str(), &old) == 0;
  const bool several_names = exists && old.st_nlink > 1;

  remove_leftovers(folder_fd_, name_in_folder(file_));
  remove_leftovers(folder_fd_, name_in_folder(backup_file()));
  NoFileSizeSignal no_signal;
  std::string old_bytes;
  if (exists && (backup == Backup::keep || several_names) && !read_whole(file_, old_bytes)) return failed(errno);
  if (exists && backup == Backup::keep) {
    if (ReplaceStatus kept = replace_by_rename(folder_fd_, backup_file(), old_bytes, &old); !kept.ok()) return kept;
  }
  if (several_names) return write_in_place(file_, bytes, old_bytes);
  return replace_by_rename(folder_fd_, file_, bytes, exists ? &old : nullptr);
}

}  // namespace posix
