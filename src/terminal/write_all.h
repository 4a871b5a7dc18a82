// Writing to the terminal whole, across partial writes and interruptions.
#pragma once

#include <cstddef>

namespace term {

// Writes all `n` bytes to `fd` unless it fails for good; false then.
// Async-signal-safe.
bool write_all(int fd, const char* bytes, std::size_t n);

}  // namespace term
