/*
 * Loads the settings file into a Record and saves a Record back. load resolves links with
 * posix::follow_links, reads the target without blocking, fills the record through LineReader, and
 * gathers findings from the bytes, from the ".bak" beside the file and from the values. Both save
 * overloads go through save_under, which compares the file's current FileState (kind, device,
 * inode, size, digest) with the one stored in Origin at load. Only then does it pass the CR LF
 * image to ReplaceLock::replace and store the new state in origin. failure and refusal_reason turn
 * ReplaceStatus values into an Outcome and operator text.
 */
#include "settings/file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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
  // The 64-bit FNV-1a offset basis and prime; each byte is XORed in and then multiplied.
  std::uint64_t value = 14695981039346656037ull;
  void add(std::string_view bytes) {
    for (unsigned char c : bytes) value = (value ^ c) * 1099511628211ull;
  }
};

std::string kind_of(mode_t mode) {
  // Each text starts with "it ", which refusal_reason removes.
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
    // A missing file returns the default state: kind missing, all fields zero. A save later
    // compares against this, so it creates a file only if one is still absent.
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
    // never_saved is set only when fstat worked and showed a non-regular file; a failed open or
    // fstat is not treated as permanent.
    found.never_saved = stated;
    ::close(fd);
    return found;
  }
  found.kind = FileState::Kind::regular;
  found.device = st.st_dev;
  // Device and inode let a save detect a file replaced by one with identical bytes.
  found.inode = st.st_ino;
  Digest digest;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // A read error leaves device, inode and the partial size in place, but marks the state
      // unreadable.
      found.kind = FileState::Kind::unreadable;
      found.reason = std::strerror(errno);
      break;
    }
    if (n == 0) break;
    const std::string_view bytes(buf, static_cast<std::size_t>(n));
    digest.add(bytes);
    found.size += bytes.size();
    // Only the part under the cap is kept: with 1048000 bytes already kept, a 65536-byte chunk
    // adds 576. `size` still counts every byte, so load can tell whether all of it was kept.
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
    // Values are written as they stand, padding blanks included, each followed by CR LF.
    image += "\r\n";
  }
  return image;
}

std::string user_name(uid_t uid) {
  const passwd* user = ::getpwuid(uid);
  // Falls back to the numeric uid when there is no passwd entry.
  return user ? user->pw_name : std::to_string(uid);
}

std::string mode_text(mode_t mode) {
  char text[8];
  // `& 07777` keeps the permission, setuid, setgid and sticky bits, printed as four octal digits
  // such as "0644".
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// The system's reason; when no file could be made in the folder, the reason
// names the folder, since the settings file itself may well be writable.
// A file that is not regular, or a link not followed, can never take a save.
SaveResult failure(const posix::ReplaceLock& lock, const posix::ReplaceStatus& status) {
  using Refusal = posix::ReplaceStatus::Refusal;
  // These two refusals can never succeed, so they are "refused"; other refusals are "failed"; with
  // no refusal, the errno text is used.
  if (status.refusal == Refusal::not_regular || status.refusal == Refusal::untrusted_link) {
    return {SaveResult::Outcome::refused, refusal_reason(status)};
  }
  if (status.refusal != Refusal::none) return {SaveResult::Outcome::failed, refusal_reason(status)};
  std::string reason = std::strerror(status.error);
  if (status.in_folder) reason = "cannot create a file in " + lock.folder_shown() + ": " + reason;
  return {SaveResult::Outcome::failed, std::move(reason)};
}

SaveResult save_under(posix::ReplaceLock& lock, Record& r, Origin& origin, bool overwrite, posix::Backup backup) {
  if (!lock.status().ok()) return failure(lock, lock.status());
  // This shortcut needs a regular file at load time, so a record loaded from a missing file is
  // still written to create it.
  if (!overwrite && origin.file.kind == FileState::Kind::regular && same_values(r, origin.values)) {
    return {SaveResult::Outcome::unchanged, {}};
  }
  const posix::ReplaceStatus replaceable = lock.check();
  // A non-regular file at the path is reported as refused before any conflict check could call it
  // "changed".
  if (replaceable.refusal == posix::ReplaceStatus::Refusal::not_regular) return failure(lock, replaceable);
  if (!overwrite && origin.file.kind == FileState::Kind::unreadable) {
    return {SaveResult::Outcome::conflict, "it could not be read when it was opened (" + origin.file.reason + ")"};
  }
  if (!overwrite) {
    const FileState now = examine(lock.file().c_str(), nullptr);
    if (origin.file.kind == FileState::Kind::regular && now.kind == FileState::Kind::missing) {
      return {SaveResult::Outcome::conflict, "it was removed since it was read"};
    }
    // Any difference in kind, device, inode, size or digest counts as a change; a file missing
    // both at load and now compares equal, so the save goes ahead and creates it.
    if (!(now == origin.file)) {
      return {SaveResult::Outcome::conflict, "it was changed by another program since it was read"};
    }
  }
  const posix::ReplaceStatus replaced = lock.replace(file_image(r), backup);
  if (!replaced.ok()) return failure(lock, replaced);
  // The file is examined again so that the next save compares against what this save wrote, and
  // origin.values is updated so the unchanged shortcut applies to it.
  origin.file = examine(lock.file().c_str(), nullptr);
  origin.values = r;
  return {};
}

}  // namespace

LoadResult load(Record& r, const char* path) {
  LoadResult result;
  std::string file = path;
  // `file` is rewritten in place to the resolved path. A system error leaves never_saved false; a
  // refusal (such as an untrusted link) sets it.
  if (const posix::ReplaceStatus followed = posix::follow_links(file); !followed.ok()) {
    result.file.kind = FileState::Kind::unreadable;
    result.file.reason = followed.refusal == posix::ReplaceStatus::Refusal::none ? std::strerror(followed.error)
                                                                                 : refusal_reason(followed);
    result.file.never_saved = followed.refusal != posix::ReplaceStatus::Refusal::none;
    return result;
  }
  std::string bytes;
  result.file = examine(file.c_str(), &bytes);
  if (result.file.kind != FileState::Kind::regular) return result;
  LineReader reader(bytes);
  std::string_view line;
  bool cut = false;
  for (TextRef value : file_lines(r)) {
    // Lines the file lacks leave the record's values as they were.
    if (!reader.next(line, cut)) break;
    value.assign(line);
  }
  // Tells check_lines whether `bytes` holds the whole file, so it can say "more than" when the cap
  // cut the reading short.
  result.findings = check_lines(bytes, bytes.size() == result.file.size);
  std::string backup;
  // The backup is looked for beside the resolved path, and its findings go first in the list.
  const std::string backup_name = file + ".bak";
  if (examine(backup_name.c_str(), &backup).kind == FileState::Kind::regular) {
    std::vector<Finding> cut = check_cut_short(bytes, backup, backup_name.c_str());
    result.findings.insert(result.findings.begin(), cut.begin(), cut.end());
  }
  // Checks the record after filling, so lines the file lacked are checked as the record holds
  // them.
  for (Finding& f : check_values(r)) result.findings.push_back(std::move(f));
  return result;
}

SaveResult save(Record& r, Origin& origin, bool overwrite, const char* path, posix::Backup backup) {
  // The lock lives for the whole of save_under and is released when it goes out of scope on
  // return.
  posix::ReplaceLock lock(path);
  return save_under(lock, r, origin, overwrite, backup);
}

SaveResult save(posix::ReplaceLock& lock, Record& r, Origin& origin, posix::Backup backup) {
  return save_under(lock, r, origin, false, backup);
}

std::string refusal_reason(const posix::ReplaceStatus& status) {
  using Refusal = posix::ReplaceStatus::Refusal;
  switch (status.refusal) {
    case Refusal::untrusted_link:
      return status.subject + " is a link owned by " + user_name(status.owner) +
             " in a folder others may write in; it is not followed";
    case Refusal::not_regular: {
      std::string kind = kind_of(status.mode);
      // Turns "it is a folder" into "is a folder", which follows the subject.
      kind.erase(0, 3);  // "it "
      return status.subject + " " + kind + ": the settings cannot be saved there";
    }
    case Refusal::not_writable:
      return status.subject + " is not writable for you (mode " + mode_text(status.mode) + ", owner " +
             user_name(status.owner) + ")";
    case Refusal::lock_busy:
      return "another program held the lock of the folder " + status.subject + " too long; try again later";
    case Refusal::none:
      break;
  }
  return std::strerror(status.error);
}

}  // namespace settings
