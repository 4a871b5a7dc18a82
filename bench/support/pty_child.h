// A program run on a pseudo-terminal of 80x25: start it, type at it, read
// what it draws until it goes quiet, and its write(2) count from the kernel.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

struct Child {
  pid_t pid = -1;
  int master = -1;
};

// Runs `program` in `dir` on a new pty with the environment changed by
// `env` (an empty value removes the variable).
Child start(const std::string& program, const std::string& dir,
            const std::vector<std::pair<std::string, std::string>>& env);

struct Output {
  std::string bytes;
  Clock::time_point first, last;  // arrival of the first and the last byte
  bool ended = false;             // the program closed the terminal
};

// Reads until no byte has come for `quiet_ms`, waiting up to `first_ms` for
// the first one.
Output collect(const Child& child, int first_ms, int quiet_ms);

void type(const Child& child, std::string_view keys);

// The kernel's count of the program's write(2) calls and bytes so far
// (/proc/PID/io), which no reading of the pty can tell apart.
struct Io {
  long long writes = 0, bytes_written = 0;
};
Io io_of(const Child& child);

// Waits for the program to end: its exit status (or 128 + signal) and its
// resource usage.
int wait_for(const Child& child, rusage& usage);

double ms_between(Clock::time_point from, Clock::time_point to);

}  // namespace bench
