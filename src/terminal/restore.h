// Putting the terminal back as it was found, from anywhere: normal exit, a
// signal handler, a crash. Everything needed is prepared while the terminal
// is set up, so that the restore itself only writes and calls tcsetattr,
// both safe inside a signal handler.
#pragma once

#include <termios.h>

#include <cstddef>
#include <string_view>

namespace term::restore {

// The longest restore sequence the program prepares.
inline constexpr std::size_t max_bytes = 64;

// Remembers the terminal on `fd`, its settings as found and the bytes that
// undo the program's changes to the screen. `bytes` must fit in max_bytes.
void arm(int fd, const termios& saved, std::string_view bytes);

// Restores once if armed, and disarms. Async-signal-safe.
void now();

}  // namespace term::restore
