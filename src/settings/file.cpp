#include "settings/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "posix/write_all.h"

namespace settings {

namespace {

// The add-on reads lines into an 80-byte buffer: at most 79 characters a
// piece, and the rest of a longer line comes as the next line. We read the
// file the same way so both programs agree on what each line holds.
constexpr std::size_t kPiece = 79;

// Enough bytes for 22 pieces of 79 characters and their CR LF ends.
constexpr std::size_t kMaxBytesUsed = file_line_count * (kPiece + 2);

// Splits the file's bytes into lines as described above.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : rest_(bytes) {}

  // The next line without its line end; false once the bytes are used up.
  bool next(std::string_view& line) {
    if (rest_.empty()) return false;
    std::size_t n = 0;
    while (n < rest_.size() && n < kPiece && line_end_at(n) == 0) ++n;
    line = rest_.substr(0, n);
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

std::string read_head(const char* path) {
  std::string bytes;
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return bytes;
  bytes.resize(kMaxBytesUsed);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  return bytes;
}

std::string file_image(Record& r) {
  std::string image;
  for (const TextRef& value : file_lines(r)) {
    image += value.view();
    image += "\r\n";
  }
  return image;
}

std::string dir_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links so that a save replaces the file a link points to
// and leaves the link itself in place.
bool resolve_links(std::string& path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    char target[4096];
    ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
    if (n < 0) return false;
    target[n] = '\0';
    path = target[0] == '/' ? std::string(target) : dir_of(path) + "/" + target;
  }
  errno = ELOOP;
  return false;
}

SaveResult failure() { return SaveResult{false, std::strerror(errno)}; }

// Writes the image to `temp`, durably, with the old file's mode and owner.
bool write_temp(const std::string& temp, const std::string& image, const struct stat* old) {
  // A leftover from an interrupted save is replaced, never followed.
  if (unlink(temp.c_str()) != 0 && errno != ENOENT) return false;
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
  if (close(fd) != 0 && ok) return false;
  errno = saved;
  return ok;
}

}  // namespace

void load(Record& r, const char* path) {
  std::string bytes = read_head(path);
  LineReader reader(bytes);
  std::string_view line;
  for (TextRef value : file_lines(r)) {
    if (!reader.next(line)) break;
    value.assign(line);
  }
}

SaveResult save(Record& r, const char* path) {
  std::string target = path;
  if (!resolve_links(target)) return failure();

  struct stat old;
  bool exists = stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) {
    errno = EISDIR;
    return failure();
  }

  std::string temp = target + ".tmp";
  if (!write_temp(temp, file_image(r), exists ? &old : nullptr) ||
      rename(temp.c_str(), target.c_str()) != 0) {
    int saved = errno;
    unlink(temp.c_str());
    errno = saved;
    return failure();
  }

  // Make the rename itself durable; a directory that cannot be synced has
  // still received the new file, so this is not a failure of the save.
  int dir = open(dir_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return {};
}

}  // namespace settings
