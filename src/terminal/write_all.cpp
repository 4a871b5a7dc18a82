/*
 * Writes a whole buffer to a descriptor, resuming after short writes and EINTR, and waiting with
 * poll while a non-blocking descriptor is full.
 */
#include "terminal/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace term {

bool write_all(int fd, const char* bytes, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, bytes, n);
    if (w > 0) {
      bytes += w;
      n -= static_cast<std::size_t>(w);
      continue;
    }
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, -1) >= 0 || errno == EINTR) continue;
    }
    // A zero-byte write or any other error ends in false.
    return false;
  }
  return true;
}

}  // namespace term
