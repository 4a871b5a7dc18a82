/*
 * Holds one global record that arm fills and now uses once per arming, from a signal handler or
 * from ordinary code.
 */
#include "terminal/restore.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include "posix/write_all.h"

namespace term::restore {
namespace {

// The longest restore sequence the program prepares.
constexpr std::size_t max_bytes = 64;

struct Armed {
  int fd = -1;
  termios saved{};
  char bytes[max_bytes] = {};
  std::size_t length = 0;
  volatile std::sig_atomic_t on = 0;
};
Armed armed;

}  // namespace

void arm(int fd, const termios& saved, std::string_view bytes) {
  if (bytes.size() > max_bytes) throw std::length_error("terminal restore sequence too long");
  // Disarmed while the record is rewritten, so a signal arriving midway never restores from
  // half-copied fields; on is set last.
  armed.on = 0;
  armed.fd = fd;
  armed.saved = saved;
  std::memcpy(armed.bytes, bytes.data(), bytes.size());
  armed.length = bytes.size();
  armed.on = 1;
}

void now() {
  if (!armed.on) return;
  armed.on = 0;
  // errno is kept so that a handler calling this leaves the interrupted code's errno unchanged.
  const int saved_errno = errno;
  posix::write_all(armed.fd, std::string_view(armed.bytes, armed.length));
  ::tcsetattr(armed.fd, TCSANOW, &armed.saved);
  errno = saved_errno;
}

}  // namespace term::restore
