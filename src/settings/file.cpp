#include "settings/file.h"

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
#include <cstring>
#include <string>
#include <string_view>

#include "posix/write_all.h"
#include "settings/catalog.h"

namespace settings {

namespace {

// The add-on reads lines into an 80-byte buffer: at most 79 characters a
// piece, and the rest of a longer line comes as the next line. We read the
// file the same way so both programs agree on what each line holds.
constexpr std::size_t kPiece = 79;

// How much of a file is kept for reading its lines; the rest only counts
// towards its digest. Far more than 22 lines of settings ever need.
constexpr std::size_t kMaxBytesKept = 1 << 20;

// Splits the file's bytes into lines as described above.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : rest_(bytes) {}

  // The next line without its line end; false once the bytes are used up.
  // `cut` tells that the line went on past the piece.
  bool next(std::string_view& line, bool& cut) {
    if (rest_.empty()) return false;
    std::size_t n = 0;
    while (n < rest_.size() && n < kPiece && line_end_at(n) == 0) ++n;
    line = rest_.substr(0, n);
    cut = n == kPiece && n < rest_.size() && line_end_at(n) == 0;
    rest_.remove_prefix(n + line_end_at(n));
    return true;
  }

 private:
  // Length of the line end (LF or CR LF) starting at i, or 0.
  std::size_t line_end_at(std::size_t i) const {
    if (i < rest_.size() && rest_[i] == '\n') return 1;
    if (i + 1 < rest_.size() && rest_[i] == '\r' && rest_[i + 1] == '\n') return 2;
    return 0;
  }

  std::string_view rest_;
};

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
// every byte goes into the digest and the first kMaxBytesKept into `kept`.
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
    if (kept && kept->size() < kMaxBytesKept) kept->append(bytes.substr(0, kMaxBytesKept - kept->size()));
  }
  found.digest = digest.value;
  ::close(fd);
  return found;
}

std::string lines_word(std::size_t n) { return std::to_string(n) + (n == 1 ? " line" : " lines"); }

// How the operator's notice names a line: by its label, or by its number.
std::string subject_of(int line) {
  const Setting& s = *by_line()[static_cast<std::size_t>(line - 1)];
  return s.label.empty() ? "line " + std::to_string(line) + " " : std::string(s.label) + ": ";
}

// What the shape of the file tells: lines that do not end where the editor
// would end them, lines cut to fit their setting, and the line count.
std::vector<Finding> check_lines(std::string_view bytes, bool all_kept) {
  std::vector<Finding> findings;
  for (std::size_t at = 0; (at = bytes.find('\r', at)) != std::string_view::npos; ++at) {
    if (at + 1 >= bytes.size() || bytes[at + 1] != '\n') {
      findings.push_back({0, "a CR without LF is not a line end: the lines are read as LF ends them"});
      break;
    }
  }
  const auto& lines = by_line();
  LineReader reader(bytes);
  std::string_view line;
  bool cut = false;
  std::size_t count = 0;
  while (reader.next(line, cut)) {
    ++count;
    if (count <= lines.size()) {
      const int number = static_cast<int>(count);
      const std::size_t kept = lines[count - 1]->field.capacity;
      if (cut) {
        findings.push_back({number, "longer than 79 characters: the rest is read as the next line"});
      } else if (line.size() > kept) {
        findings.push_back({number, "has " + std::to_string(line.size()) + " characters; " +
                                        (kept == 1 ? std::string("the first character is kept")
                                                   : "the first " + std::to_string(kept) + " are kept")});
      }
    }
  }
  const std::size_t want = lines.size();
  if (count < want) {
    findings.insert(findings.begin(),
                    {0, lines_word(count) + " instead of " + std::to_string(want) + "; " +
                            (count + 1 == want ? "line " + std::to_string(want) + " shows its default"
                                               : "lines " + std::to_string(count + 1) + "-" + std::to_string(want) +
                                                     " show defaults")});
  } else if (count > want || !all_kept) {
    findings.insert(findings.begin(),
                    {0, (all_kept ? lines_word(count) : "more than " + lines_word(count)) + " instead of " +
                            std::to_string(want) + "; the lines after line " + std::to_string(want) +
                            " are not kept"});
  }
  return findings;
}

std::string dir_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder as the operator would name it: absolute where it can be.
std::string folder_name(const std::string& dir) {
  char* full = ::realpath(dir.c_str(), nullptr);
  if (!full) return dir;
  std::string name = full;
  std::free(full);
  return name;
}

// Follows symbolic links so that a save replaces the file a link points to
// and leaves the link itself in place.
bool resolve_links(std::string& path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string target(PATH_MAX, '\0');
    ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n < 0) return false;
    target.resize(static_cast<std::size_t>(n));
    path = target[0] == '/' ? target : dir_of(path) + "/" + target;
  }
  errno = ELOOP;
  return false;
}

std::string file_image(Record& r) {
  std::string image;
  for (const TextRef& value : file_lines(r)) {
    image += value.view();
    image += "\r\n";
  }
  return image;
}

SaveResult failure(std::string reason) { return {SaveResult::Outcome::failed, std::move(reason)}; }
SaveResult failure() { return failure(std::strerror(errno)); }

// No file could be made in the folder: the reason names it, since the file
// itself may well be writable.
SaveResult cannot_create(const std::string& dir, int error) {
  return failure("cannot create a file in " + folder_name(dir) + ": " + std::strerror(error));
}

// Temporary files are named after the settings file, this process and a
// count, so two saves never share one. Each lives only while its save holds
// the folder's lock; any found while holding it is left from a save that was
// killed, and goes.
const std::string temp_marker = ".tmp";

std::string temp_name(const std::string& target) {
  static std::atomic<unsigned> count{0};
  return target + temp_marker + "-" + std::to_string(::getpid()) + "-" + std::to_string(count++);
}

void remove_leftovers(int dir_fd, const std::string& base) {
  const int fd = ::dup(dir_fd);
  if (fd < 0) return;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return;
  }
  const std::string prefix = base + temp_marker;
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name = e->d_name;
    if (name.starts_with(prefix) && (name.size() == prefix.size() || name[prefix.size()] == '-')) {
      ::unlinkat(dir_fd, e->d_name, 0);
    }
  }
  ::closedir(dir);
}

// The folder's lock, held from the check of the file to its replacement, so
// that two copies of the editor cannot both decide the file is theirs.
class FolderLock {
 public:
  explicit FolderLock(const std::string& dir) : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ >= 0) {
      while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// A file-size limit kills a process that writes past it (SIGXFSZ) unless the
// signal is ignored, when the write fails with EFBIG instead: a save must
// report that, not die with the terminal still raw.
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

// Writes the image to a new temporary file, durably, with the old file's
// mode and owner. False with errno set, and `created` telling whether the
// file came to exist.
bool write_temp(const std::string& temp, const std::string& image, const struct stat* old, bool& created) {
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
  ok = ok && posix::write_all(fd, image) && fsync(fd) == 0;
  int saved = errno;
  if (::close(fd) != 0 && ok) return false;
  errno = saved;
  return ok;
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

std::vector<Finding> check_values(Record& r) {
  std::vector<Finding> findings;
  for (const Setting* s : by_line()) {
    const std::string_view value = s->value(r).view();
    if (editor_would_write(*s, value)) continue;
    std::string text = "\"";
    text.append(value).append("\" is not ").append(not_allowed_text(*s));
    findings.push_back({s->line, std::move(text)});
  }
  return findings;
}

std::string summary(const std::vector<Finding>& findings, const char* path) {
  if (findings.empty()) return {};
  const Finding& first = findings.front();
  std::string line = std::string(path) + ": ";
  if (first.line > 0) line += subject_of(first.line);
  line += first.text;
  if (findings.size() > 1) {
    line += "; and " + std::to_string(findings.size() - 1) + (findings.size() == 2 ? " more finding" : " more findings");
  }
  return line;
}

SaveResult save(Record& r, Origin& origin, bool overwrite, const char* path) {
  std::string target = path;
  if (!resolve_links(target)) return failure();
  const std::string dir = dir_of(target);

  FolderLock lock(dir);
  if (lock.fd() < 0) return cannot_create(dir, errno);

  if (!overwrite && origin.file.kind == FileState::Kind::regular && same_values(r, origin.values)) {
    return {SaveResult::Outcome::unchanged, {}};
  }
  if (!overwrite && origin.file.kind == FileState::Kind::unreadable) {
    return {SaveResult::Outcome::conflict, "it could not be read when it was opened (" + origin.file.reason + ")"};
  }
  if (!overwrite && !(examine(target.c_str(), nullptr) == origin.file)) {
    return {SaveResult::Outcome::conflict, "it was changed by another program since it was read"};
  }

  struct stat old;
  bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) {
    errno = EISDIR;
    return failure();
  }

  remove_leftovers(lock.fd(), base_of(target));
  const std::string temp = temp_name(target);
  const std::string image = file_image(r);
  {
    NoFileSizeSignal no_signal;
    bool created = false;
    if (!write_temp(temp, image, exists && S_ISREG(old.st_mode) ? &old : nullptr, created)) {
      const int saved = errno;
      if (!created) return cannot_create(dir, saved);
      ::unlink(temp.c_str());
      return failure(std::strerror(saved));
    }
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int saved = errno;
    ::unlink(temp.c_str());
    return failure(std::strerror(saved));
  }
  // Make the rename itself durable; a folder that cannot be synced has
  // still received the new file, so this is not a failure of the save.
  ::fsync(lock.fd());
  origin.file = examine(target.c_str(), nullptr);
  origin.values = r;
  return {};
}

}  // namespace settings
