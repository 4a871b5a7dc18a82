// Putting the terminal back as it was found, from anywhere: normal exit, a
// signal handler, a crash. Everything needed is prepared while the terminal
// is set up, so that the restore itself only writes and calls tcsetattr,
// both safe inside a signal handler.
#pragma once

#include <termios.h>

#include <string_view>

namespace term::restore {

// Remembers the terminal on `fd`, its settings as found and the bytes that
// undo the program's changes to the screen: at most 64 of them, kept in a
// fixed buffer (more throw std::length_error).
void arm(int fd, const termios& saved, std::string_view bytes);

// Restores once if armed, and disarms. Async-signal-safe.
void now();

}  // namespace term::restore
