/*
 * Runs a program on a new pseudo-terminal and talks to it through the master side: start forks and
 * execs it, type sends keys, collect reads until it goes quiet, io_of reads the kernel's write
 * counters, and wait_for reaps it. wait_for closes the master, so it must come after every other
 * call on that child.
 */
#include "support/pty_child.h"

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace bench {

Child start(const std::string& program, const std::string& dir,
            const std::vector<std::pair<std::string, std::string>>& env) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  Child child;
  child.pid = ::forkpty(&child.master, nullptr, nullptr, &size);
  if (child.pid < 0) throw std::system_error(errno, std::generic_category(), "forkpty");
  if (child.pid == 0) {
    // In the child, exit status 126 tells a failed chdir from a failed exec (127), as wait_for
    // reports them.
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    for (const auto& [name, value] : env) {
      // An empty value removes the variable, so the child never inherits it from the bench's own
      // environment.
      if (value.empty())
        ::unsetenv(name.c_str());
      else
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

Output collect(const Child& child, int first_ms, int quiet_ms) {
  Output out;
  for (;;) {
    pollfd p{child.master, POLLIN, 0};
    // Up to first_ms for the first byte, then quiet_ms between bytes: collect(child, 5000, 30)
    // returns 30 ms after the last byte, or empty after 5 s of silence.
    const int wait = out.bytes.empty() ? first_ms : quiet_ms;
    const int ready = ::poll(&p, 1, wait);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return out;
    char buf[65536];
    const ssize_t n = ::read(child.master, buf, sizeof buf);
    if (n <= 0) {  // EIO once the program has gone and the pty is closed
      out.ended = true;
      return out;
    }
    const Clock::time_point now = Clock::now();
    if (out.bytes.empty()) out.first = now;
    out.last = now;
    out.bytes.append(buf, static_cast<std::size_t>(n));
  }
}

void type(const Child& child, std::string_view keys) {
  while (!keys.empty()) {
    // write may take only part of the keys, so the rest is written until none is left.
    const ssize_t n = ::write(child.master, keys.data(), keys.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::system_error(errno, std::generic_category(), "write to the pty");
    keys.remove_prefix(static_cast<std::size_t>(n));
  }
}

Io io_of(const Child& child) {
  std::ifstream in("/proc/" + std::to_string(child.pid) + "/io");
  Io io;
  std::string name;
  long long value;
  // Lines read as "name: value" pairs; if the file cannot be opened both counts stay zero.
  while (in >> name >> value) {
    if (name == "syscw:") io.writes = value;
    if (name == "wchar:") io.bytes_written = value;
  }
  return io;
}

int wait_for(const Child& child, rusage& usage) {
  int status = 0;
  while (::wait4(child.pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "wait4");
  }
  ::close(child.master);
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

double ms_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace bench
