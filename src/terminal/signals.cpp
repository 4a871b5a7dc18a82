#include "terminal/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>
#include <span>
#include <system_error>

#include "terminal/restore.h"

namespace term::signals {
namespace {

struct Events {
  int pipe_read = -1, pipe_write = -1;
  volatile std::sig_atomic_t resized = 0, resumed = 0;
  volatile std::sig_atomic_t waiting = 0;  // the key loop is blocked waiting for input
  volatile std::sig_atomic_t ended = 0;    // the ending signal that came while it waited
};
Events events;

// Every signal whose default action ends the process (signal(7)), so that
// none can leave the terminal raw. The ones a user or the system sends to
// end a program end it the ordinary way; the others, and the real-time
// signals, restore the terminal and then die as they would have.
constexpr int ending[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr int fatal[] = {SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,    SIGABRT,   SIGTRAP,  SIGSYS,
                         SIGXCPU, SIGXFSZ, SIGPIPE, SIGALRM,   SIGUSR1,   SIGUSR2,  SIGPOLL,
                         SIGPROF, SIGVTALRM, SIGSTKFLT, SIGPWR};
constexpr int noted[] = {SIGTSTP, SIGCONT, SIGWINCH};

// The handlers found at install, by signal, given back at uninstall.
struct Found {
  bool saved = false;
  struct sigaction actions[NSIG];
};
Found found;

template <class Each>
void for_each_handled(Each each) {
  for (const auto& list : {std::span<const int>(ending), std::span<const int>(fatal), std::span<const int>(noted)})
    for (int sig : list) each(sig, found.actions[sig]);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) each(sig, found.actions[sig]);
}

// A signal ignored when the program started (nohup, a script's background
// job) stays ignored: whoever started it asked for that.
bool ignored_at_start(int sig) { return found.actions[sig].sa_handler == SIG_IGN; }

void wake() {
  const int saved_errno = errno;
  const char b = 0;
  [[maybe_unused]] const ssize_t w = ::write(events.pipe_write, &b, 1);  // full pipe: already awake
  errno = saved_errno;
}

// While the key loop waits, the signal is handed to it and the program ends
// the ordinary way, through main. Busy elsewhere (saving, or writing to a
// terminal that takes nothing), it might not come back to the loop soon, so
// it ends here, with the same status.
void on_ending(int sig) {
  if (events.waiting) {
    events.ended = sig;
    wake();
    return;
  }
  restore::now();
  ::_exit(128 + sig);
}

void on_fatal(int sig) {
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
  if (!found.saved) {
    for_each_handled([](int sig, struct sigaction& was) { ::sigaction(sig, nullptr, &was); });
    found.saved = true;
  }
  events.ended = 0;
  for (int sig : ending) {
    if (!ignored_at_start(sig)) handle(sig, on_ending, 0);
  }
  for (int sig : fatal) {
    if (!ignored_at_start(sig)) handle(sig, on_fatal, SA_RESETHAND | SA_NODEFER);
  }
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) {
    if (!ignored_at_start(sig)) handle(sig, on_fatal, SA_RESETHAND | SA_NODEFER);
  }
  handle(SIGTSTP, on_stop, SA_RESTART);
  handle(SIGCONT, on_noted, SA_RESTART);
  handle(SIGWINCH, on_noted, SA_RESTART);
}

void uninstall() {
  if (!found.saved) return;
  for_each_handled([](int sig, const struct sigaction& was) { ::sigaction(sig, &was, nullptr); });
  found.saved = false;
}

int wake_fd() { return events.pipe_read; }

void drain_wake() {
  char buf[64];
  while (::read(events.pipe_read, buf, sizeof buf) > 0) {
  }
}

bool take_resized() { return take(events.resized); }

bool take_resumed() { return take(events.resumed); }

void set_waiting(bool waiting) { events.waiting = waiting ? 1 : 0; }

int take_ended() {
  const int sig = events.ended;
  events.ended = 0;
  return sig;
}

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
