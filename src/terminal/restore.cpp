#include "terminal/restore.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include "terminal/write_all.h"

namespace term::restore {
namespace {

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
  const int saved_errno = errno;
  write_all(armed.fd, armed.bytes, armed.length);
  ::tcsetattr(armed.fd, TCSANOW, &armed.saved);
  errno = saved_errno;
}

}  // namespace term::restore
