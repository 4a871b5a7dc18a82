#include "terminal/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <system_error>

#include "terminal/restore.h"

namespace term::signals {
namespace {

struct Events {
  int pipe_read = -1, pipe_write = -1;
  volatile std::sig_atomic_t resized = 0, resumed = 0;
  bool exit_hook = false;
};
Events events;

constexpr int ending[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int crashes[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int noted[] = {SIGTSTP, SIGCONT, SIGWINCH};

void wake() {
  const int saved_errno = errno;
  const char b = 0;
  [[maybe_unused]] const ssize_t w = ::write(events.pipe_write, &b, 1);  // full pipe: already awake
  errno = saved_errno;
}

void on_ending(int sig) {
  restore::now();
  ::_exit(128 + sig);
}

void on_crash(int sig) {
  restore::now();
  ::raise(sig);  // the handler was reset: dies as it would have
}

void handle(int sig, void (*handler)(int), int flags) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  ::sigaction(sig, &sa, nullptr);
}

void on_stop(int) {
  restore::now();
  handle(SIGTSTP, SIG_DFL, 0);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  ::raise(SIGTSTP);
  // Continued.
  handle(SIGTSTP, on_stop, SA_RESTART);
  events.resumed = 1;
  wake();
}

void on_noted(int sig) {
  if (sig == SIGWINCH) events.resized = 1;
  if (sig == SIGCONT) events.resumed = 1;
  wake();
}

void make_pipe() {
  if (events.pipe_read >= 0) return;
  int fds[2];
  if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  events.pipe_read = fds[0];
  events.pipe_write = fds[1];
}

bool take(volatile std::sig_atomic_t& flag) {
  const bool was = flag != 0;
  flag = 0;
  return was;
}

}  // namespace

void install() {
  make_pipe();
  if (!events.exit_hook) {
    std::atexit(restore::now);
    events.exit_hook = true;
  }
  for (int sig : ending) handle(sig, on_ending, 0);
  for (int sig : crashes) handle(sig, on_crash, SA_RESETHAND | SA_NODEFER);
  handle(SIGTSTP, on_stop, SA_RESTART);
  handle(SIGCONT, on_noted, SA_RESTART);
  handle(SIGWINCH, on_noted, SA_RESTART);
}

void uninstall() {
  for (int sig : ending) handle(sig, SIG_DFL, 0);
  for (int sig : crashes) handle(sig, SIG_DFL, 0);
  for (int sig : noted) handle(sig, SIG_DFL, 0);
}

int wake_fd() { return events.pipe_read; }

void drain_wake() {
  char buf[64];
  while (::read(events.pipe_read, buf, sizeof buf) > 0) {
  }
}

bool take_resized() { return take(events.resized); }

bool take_resumed() { return take(events.resumed); }

// The whole process group stops, as it would for Ctrl-Z in a cooked
// terminal, so a shell script that started the editor stops with it and the
// shell gets its prompt back. The terminal is put back first: the shell may
// print its notice as soon as the script stops, and that must not land on
// the editor's screen.
void suspend() {
  restore::now();
  ::kill(0, SIGTSTP);
}

}  // namespace term::signals
