/*
 * Loops on write until every byte is out, retrying after interruptions and blocking in poll while
 * the descriptor is not ready.
 */
#include "posix/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace posix {

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t w = ::write(fd, bytes.data(), bytes.size());
    if (w > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(w));
      continue;
    }
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      // A poll error other than EINTR falls through to failure.
      if (::poll(&p, 1, -1) >= 0 || errno == EINTR) continue;
    }
    return false;
  }
  return true;
}

}  // namespace posix
