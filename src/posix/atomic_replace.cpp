#include "posix/atomic_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>

#include "posix/write_all.h"

namespace posix {

namespace {

ReplaceStatus failed(int error) { return {error, false}; }
ReplaceStatus failed_in_folder(int error) { return {error, true}; }

// Follows symbolic links from `path` to the file they lead to. False with
// errno set when a link cannot be read or the chain does not end.
bool follow_links(std::string& path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string target(PATH_MAX, '\0');
    ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n < 0) return false;
    target.resize(static_cast<std::size_t>(n));
    path = target[0] == '/' ? target : folder_of(path) + "/" + target;
  }
  errno = ELOOP;
  return false;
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

}  // namespace

std::string folder_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_in_folder(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

ReplaceLock::ReplaceLock(const std::string& path) : file_(path) {
  if (!follow_links(file_)) {
    status_ = failed(errno);
    return;
  }
  folder_ = folder_of(file_);
  folder_fd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd_ < 0) {
    status_ = failed_in_folder(errno);
    return;
  }
  while (::flock(folder_fd_, LOCK_EX) != 0 && errno == EINTR) {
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

ReplaceStatus ReplaceLock::replace(std::string_view bytes) {
  if (!status_.ok()) return status_;
  struct stat old;
  const bool exists = ::stat(file_.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return failed(EISDIR);

  remove_leftovers(folder_fd_, name_in_folder(file_));
  const std::string temp = temp_name(file_);
  {
    NoFileSizeSignal no_signal;
    bool created = false;
    if (!write_temp(temp, bytes, exists && S_ISREG(old.st_mode) ? &old : nullptr, created)) {
      const int saved = errno;
      if (!created) return failed_in_folder(saved);
      ::unlink(temp.c_str());
      return failed(saved);
    }
  }
  if (::rename(temp.c_str(), file_.c_str()) != 0) {
    const int saved = errno;
    ::unlink(temp.c_str());
    return failed(saved);
  }
  // Make the rename itself durable; a folder that cannot be synced has
  // still received the new file, so this is not a failure.
  ::fsync(folder_fd_);
  return {};
}

}  // namespace posix
