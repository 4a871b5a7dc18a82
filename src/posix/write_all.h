// Writing bytes to a descriptor whole, across partial writes, interruptions
// and a descriptor that is not ready: the settings file and the terminal
// both need it.
#pragma once

#include <string_view>

namespace posix {

// Writes all of `bytes` to `fd` unless it fails for good; false then, with
// errno telling why. Async-signal-safe, so the terminal can be restored with
// it from a signal handler.
bool write_all(int fd, std::string_view bytes);

}  // namespace posix
