#include "settings/backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace settings {

namespace {

// The bytes of the backup, or why it cannot be used. It is opened without
// following a link, so that a backup planted as a link to some other file
// never puts that file's bytes in the settings; and without blocking.
bool read_backup(const std::string& name, std::string& bytes, std::string& why) {
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    why = errno == ELOOP    ? name + " is a link, which a backup never is"
          : errno == ENOENT ? name + " does not exist: there is no backup to restore"
                            : name + " cannot be read: " + std::strerror(errno);
    return false;
  }
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!ok) why = name + " is not a regular file";
  char buf[65536];
  while (ok) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = name + " cannot be read: " + std::strerror(errno);
      ok = false;
    }
    if (n <= 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return ok;
}

bool holds(const std::string& file, const std::string& bytes) {
  std::string now, why;
  return read_backup(file, now, why) && now == bytes;
}

}  // namespace

SaveResult restore(posix::ReplaceLock& lock, posix::Backup backup) {
  if (!lock.status().ok()) return {SaveResult::Outcome::failed, refusal_reason(lock.status())};
  std::string bytes, why;
  if (!read_backup(lock.backup_file(), bytes, why)) return {SaveResult::Outcome::failed, why};
  if (holds(lock.file(), bytes)) return {SaveResult::Outcome::unchanged, {}};
  const posix::ReplaceStatus replaced = lock.replace(bytes, backup);
  if (replaced.ok()) return {};
  using Refusal = posix::ReplaceStatus::Refusal;
  const bool never = replaced.refusal == Refusal::not_regular || replaced.refusal == Refusal::untrusted_link;
  return {never ? SaveResult::Outcome::refused : SaveResult::Outcome::failed, refusal_reason(replaced)};
}

}  // namespace settings
