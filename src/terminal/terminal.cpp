#include "terminal/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "posix/write_all.h"
#include "terminal/environment.h"
#include "terminal/restore.h"
#include "terminal/signals.h"

namespace term {
namespace {

Millis now_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

termios raw(termios t) {
  t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
  t.c_oflag &= ~OPOST;
  t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~(CSIZE | PARENB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

std::string enter_bytes(const Profile& p) { return std::string(p.alt_screen ? "\x1b[?1049h" : "") + "\x1b[?7l"; }

std::string leave_bytes(const Profile& p) {
  return std::string("\x1b[0m") + (p.alt_screen ? "\x1b[?1049l" : "\x1b[H\x1b[2J") + "\x1b[?7h\x1b[?25h";
}

const char* env(const char* name) { return std::getenv(name); }

}  // namespace

std::unique_ptr<Terminal> Terminal::open(std::string& why) {
  const char* t = env("TERM");
  const Family family = family_from_term(t ? t : "");
  const bool utf8 = utf8_locale(env("LC_ALL"), env("LC_CTYPE"), env("LANG"));
  Profile profile = profile_for(family, utf8);
  profile.monochrome = monochrome(t ? t : "", env("NO_COLOR"));
  termios probe;
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0 && ::tcgetattr(fd, &probe) == 0) {
    DecoderConfig keys{family, utf8, probe.c_cc[VERASE]};
    return std::make_unique<Terminal>(fd, fd, profile, keys, true);
  }
  if (fd >= 0) ::close(fd);
  if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO) && ::tcgetattr(STDIN_FILENO, &probe) == 0) {
    DecoderConfig keys{family, utf8, probe.c_cc[VERASE]};
    return std::make_unique<Terminal>(STDIN_FILENO, STDOUT_FILENO, profile, keys);
  }
  why = "configrw: no terminal to run on; start it from an interactive terminal";
  return nullptr;
}

Terminal::Terminal(int in, int out, const Profile& profile, DecoderConfig keys, bool owns_fd)
    : in_(in), out_(out), owns_fd_(owns_fd), profile_(profile), decoder_(keys), restore_bytes_(leave_bytes(profile)) {
  if (::tcgetattr(in_, &saved_) != 0) throw std::system_error(errno, std::generic_category(), "tcgetattr");
  signals::install();
  enter();
}

Terminal::~Terminal() {
  close();
  if (owns_fd_) ::close(in_);
}

void Terminal::enter() {
  restore::arm(out_, saved_, restore_bytes_);
  const termios r = raw(saved_);
  ::tcsetattr(in_, TCSANOW, &r);
  pending_ += enter_bytes(profile_);  // goes out with the first picture
  shown_ = Shown{};
  check_size();
}

void Terminal::close() {
  if (closed_) return;
  closed_ = true;
  if (!pending_.empty()) send(pending_);
  restore::now();
  signals::uninstall();
}

void Terminal::send(const std::string& bytes) { posix::write_all(out_, bytes); }

void Terminal::check_size() {
  winsize ws{};
  const bool known = ::ioctl(out_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0;
  const bool small = known && (ws.ws_col < con::screen_cols || ws.ws_row < con::screen_rows);
  if (small) {
    show_notice(ws.ws_col, ws.ws_row);
  } else if (too_small_) {
    shown_ = Shown{};
  }
  too_small_ = small;
}

void Terminal::show_notice(int cols, int rows) {
  const std::string lines[] = {
      "configrw needs a terminal of at least 80x25.",
      "This one is " + std::to_string(cols) + "x" + std::to_string(rows) + ": please make it larger.",
  };
  std::string out = std::move(pending_);
  pending_.clear();
  out += "\x1b[0m\x1b[H\x1b[2J";
  for (int i = 0; i < 2 && i < rows; ++i) {
    out += "\x1b[" + std::to_string(i + 1) + "H";
    out += lines[i].substr(0, static_cast<std::size_t>(cols));
  }
  send(out);
  shown_ = Shown{};
}

void Terminal::take_events() {
  signals::drain_wake();
  if (signals::take_resumed()) {
    enter();  // the shell had the terminal: raw again, and a full repaint
    if (!too_small_ && have_last_) draw();
  }
  if (signals::take_resized()) {
    shown_ = Shown{};
    check_size();
    if (!too_small_ && have_last_) draw();
  }
}

void Terminal::read_input(int timeout_ms) {
  pollfd fds[2] = {{in_, POLLIN, 0}, {signals::wake_fd(), POLLIN, 0}};
  signals::set_waiting(true);
  const int ready = ::poll(fds, 2, timeout_ms);
  signals::set_waiting(false);
  if (const int sig = signals::take_ended()) throw con::SessionEnded{128 + sig};
  if (ready <= 0 || !(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) return;
  std::array<unsigned char, 4096> buf;
  const ssize_t n = ::read(in_, buf.data(), buf.size());
  if (n > 0) {
    decoder_.feed(buf.data(), static_cast<std::size_t>(n), now_ms());
    take_keys();  // while the size notice stands, keys typed now are dropped
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    throw con::SessionEnded{128 + SIGHUP};  // the terminal is gone
  }
}

void Terminal::take_keys() {
  std::vector<int> got;
  decoder_.poll(now_ms(), got);
  for (int key : got) {
    if (key == key_interrupt) throw con::SessionEnded{130};
    if (key == key_suspend) {
      signals::suspend();
      continue;
    }
    if (!too_small_) keys_.push_back(key);
  }
}

bool Terminal::key_ready() {
  take_events();
  read_input(0);
  take_keys();
  return !keys_.empty();
}

int Terminal::wait_key() {
  for (;;) {
    take_events();
    take_keys();
    if (!keys_.empty()) {
      const int key = keys_.front();
      keys_.pop_front();
      return key;
    }
    read_input(decoder_.deadline_ms(now_ms()));
  }
}

void Terminal::present(const con::Screen& screen) {
  last_ = screen;
  have_last_ = true;
  if (too_small_ || key_ready()) return;  // typed-ahead keys first; the picture follows
  draw();
}

void Terminal::draw() {
  std::string out = std::move(pending_);
  pending_.clear();
  render(last_, profile_, shown_, out);
  if (!out.empty()) send(out);
}

void Terminal::bell() { pending_ += '\a'; }

}  // namespace term
