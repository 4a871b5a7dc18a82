#include "terminal/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <vector>

#include "console/key_codes.h"
#include "posix/write_all.h"
#include "terminal/environment.h"
#include "terminal/keyboard_protocol.h"
#include "terminal/mintty_escape_key.h"
#include "terminal/restore.h"
#include "terminal/secondary_attributes.h"
#include "terminal/signals.h"
#include "text/glyphs.h"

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

// Clicks (press and release, and the wheel) reported in the SGR form, which
// has no limit on the column and row.
constexpr std::string_view mouse_on = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view mouse_off = "\x1b[?1006l\x1b[?1000l";

// The bytes that give the Esc key its own sequence, and those that take it
// back; none for the bare ESC.
struct EscKeyBytes {
  std::string_view on, off;
};

EscKeyBytes esc_key_bytes(EscKey key) {
  switch (key) {
    case EscKey::protocol:
      return {protocol_push, protocol_pop};
    case EscKey::mintty:
      return {mintty_escape_key_on, mintty_escape_key_off};
    case EscKey::bare:
      break;
  }
  return {};
}

std::string enter_bytes(const Profile& p, EscKey key) {
  std::string out = p.caps.alt_screen ? "\x1b[?1049h\x1b[?7l" : "\x1b[?7l";
  if (p.caps.mouse) out += mouse_on;
  out += esc_key_bytes(key).on;
  return out;
}

// Also the bytes of the signal-safe restore: every way out turns mouse
// reports off and gives the Esc key back its ESC byte.
std::string leave_bytes(const Profile& p, EscKey key) {
  std::string out(esc_key_bytes(key).off);
  if (p.caps.mouse) out += mouse_off;
  out += "\x1b[0m";
  out += p.caps.alt_screen ? "\x1b[?1049l" : "\x1b[H\x1b[2J";
  return out + "\x1b[?7h\x1b[?25h";
}

// Where the 80x25 picture stands on a terminal of `size`: centred, and cut
// to rows 1-24 on a terminal of 24 rows.
Viewport viewport_for(Size size) {
  Viewport v;
  v.rows = std::min(size.rows, con::screen_rows);
  v.top = std::max(0, (size.rows - con::screen_rows) / 2);
  v.left = std::max(0, (size.cols - con::screen_cols) / 2);
  v.cols = size.cols;
  return v;
}

const char* env(const char* name) { return std::getenv(name); }

}  // namespace

std::unique_ptr<Terminal> Terminal::open(const TerminalChoices& choices, std::string& why) {
  const char* t = env("TERM");
  const std::string term_name = t ? t : "";
  if (lacks_cursor_addressing(term_name)) {
    why = "configrw: the terminal '" + term_name + "' cannot move its cursor; run configrw in one that can";
    return nullptr;
  }
  const Family family = family_from_environment(term_name, env("TMUX"), env("STY"));
  const bool utf8 = utf8_locale();
  Profile profile = profile_for(family, utf8);
  profile.monochrome = monochrome(term_name, env("NO_COLOR"));
  profile.mintty = mintty_named(env("TERM_PROGRAM"), env("TMUX"), env("STY"));
  if (choices.charset) profile.glyphs = *choices.charset;
  profile.caps.mouse = profile.caps.mouse && choices.mouse;
  termios probe;
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  const Link link{.ssh = ssh_session(env("SSH_CONNECTION"), env("SSH_TTY")),
                  .board = family == Family::bbs,
                  .round_trip = std::nullopt,
                  .chosen = choices.esc_delay ? choices.esc_delay : wait_from_text(env("ESCDELAY"))};
  if (fd >= 0 && ::tcgetattr(fd, &probe) == 0) {
    DecoderConfig keys{family, utf8, probe.c_cc[VERASE], choices.charset};
    return std::make_unique<Terminal>(fd, fd, profile, keys, link, true);
  }
  if (fd >= 0) ::close(fd);
  if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO) && ::tcgetattr(STDIN_FILENO, &probe) == 0) {
    DecoderConfig keys{family, utf8, probe.c_cc[VERASE], choices.charset};
    return std::make_unique<Terminal>(STDIN_FILENO, STDOUT_FILENO, profile, keys, link);
  }
  why = "configrw: no terminal to run on; start it from an interactive terminal";
  return nullptr;
}

Terminal::Terminal(int in, int out, const Profile& profile, DecoderConfig keys, Link link, bool owns_fd)
    : in_(in), out_(out), owns_fd_(owns_fd), profile_(profile), decoder_(keys), link_(link) {
  if (::tcgetattr(in_, &saved_) != 0) throw std::system_error(errno, std::generic_category(), "tcgetattr");
  signals::install();
  enter();
}

Terminal::~Terminal() {
  close();
  if (owns_fd_) ::close(in_);
}

void Terminal::enter() {
  arm_restore();
  const termios r = raw(saved_);
  ::tcsetattr(in_, TCSANOW, &r);
  pending_ += enter_bytes(profile_, esc_key_);  // goes out with the first picture
  // Once: a resumed terminal is the same one.
  if (profile_.caps.rep == RepeatSupport::ask) learn_repeat_and_esc_key();
  check_size();
  esc_rule_ = EscRule{esc_wait(link_), esc_key_};
  decoder_.set_esc_rule(esc_rule_);
}

void Terminal::arm_restore() { restore::arm(out_, saved_, leave_bytes(profile_, esc_key_)); }

void Terminal::close() {
  if (closed_) return;
  closed_ = true;
  if (!pending_.empty()) send(pending_);
  restore::now();
  signals::uninstall();
}

void Terminal::send(const std::string& bytes) { posix::write_all(out_, bytes); }

Size Terminal::terminal_size() {
  winsize ws{};
  if (::ioctl(out_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) return Size{ws.ws_col, ws.ws_row};
  if (!answered_) answered_ = ask_size();
  return *answered_;
}

Size Terminal::ask_size() {
  const Answer answer = ask(size_question);
  return answer.report ? size_from(*answer.report) : assumed_size;
}

// REP is asked with the frame's double line, the glyph the pictures repeat
// most; no answer, no REP. The protocol's question and the secondary device
// attributes go first, so that their answers, if any, come before the
// report that ends the wait. The protocol, when spoken, is the Esc key's
// first choice; mintty's escape-key mode the second. What the terminal
// says it is counts before what the environment says: a terminal inside
// mintty (an editor's, say) inherits TERM_PROGRAM but answers for itself.
void Terminal::learn_repeat_and_esc_key() {
  constexpr unsigned char double_line = 0xCD;
  const Answer answer = ask(std::string(protocol_question) + std::string(secondary_attributes_question) +
                            repeat_question(text::glyph(double_line, profile_.glyphs)));
  profile_.caps.rep = answer.report && repeats(*answer.report) ? RepeatSupport::known : RepeatSupport::none;
  const bool mintty = answer.terminal_id ? *answer.terminal_id == mintty_id : profile_.mintty;
  if (answer.speaks_protocol) {
    esc_key_ = EscKey::protocol;
  } else if (mintty) {
    esc_key_ = EscKey::mintty;
  }
  if (esc_key_ == EscKey::bare) return;
  pending_ += esc_key_bytes(esc_key_).on;
  arm_restore();
}

// Sends `question` after the bytes waiting to go and waits, in raw mode, at
// most `answer_wait_ms` for the cursor position report; keys typed meanwhile
// are kept. The first answer's round trip is the link's.
Terminal::Answer Terminal::ask(std::string_view question) {
  std::string out = std::move(pending_);
  pending_.clear();
  out.append(question);
  const Millis asked = now_ms();
  send(out);
  std::string input;
  const Millis end = asked + answer_wait_ms;
  Answer answer;
  for (Millis left = answer_wait_ms; !answer.report && left > 0; left = end - now_ms()) {
    pollfd fd{in_, POLLIN, 0};
    if (::poll(&fd, 1, static_cast<int>(left)) <= 0) break;
    std::array<unsigned char, 256> buf;
    const ssize_t n = ::read(in_, buf.data(), buf.size());
    if (n <= 0) break;
    input.append(reinterpret_cast<const char*>(buf.data()), static_cast<std::size_t>(n));
    answer.report = take_cursor_report(input);
  }
  if (answer.report && !link_.round_trip) link_.round_trip = now_ms() - asked;
  answer.speaks_protocol = take_protocol_answer(input);
  answer.terminal_id = take_secondary_attributes(input);
  decoder_.feed(reinterpret_cast<const unsigned char*>(input.data()), input.size(), now_ms());
  return answer;
}

void Terminal::check_size() {
  const Size size = terminal_size();
  too_small_ = size.cols < con::screen_cols || size.rows < con::screen_rows - 1;
  shown_ = Shown{};
  shown_.view = viewport_for(size);
  if (too_small_) show_notice(size.cols, size.rows);
}

void Terminal::show_notice(int cols, int rows) {
  const std::string lines[] = {
      "configrw needs a terminal of at least 80x24.",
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
}

void Terminal::take_events() {
  signals::drain_wake();
  if (signals::take_resumed()) {
    enter();  // the shell had the terminal: raw again, and a full repaint
    if (!too_small_ && have_last_) draw();
  }
  if (signals::take_resized()) {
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
    } else if (key == key_mouse) {
      take_mouse_report();
    } else if (!too_small_) {
      keys_.push_back(key);
    }
  }
}

// Into the picture's cells; a report outside the picture, or one no one
// asked for, is dropped.
void Terminal::take_mouse_report() {
  const MouseReport r = decoder_.take_mouse();
  const Viewport& view = shown_.view;
  const int x = r.col - view.left, y = r.row - view.top;
  if (!profile_.caps.mouse || too_small_ || x < 1 || x > con::screen_cols || y < 1 || y > view.rows) return;
  mice_.push_back({r.kind, x, y});
  keys_.push_back(con::keys::mouse);
}

con::MouseEvent Terminal::take_mouse() {
  const con::MouseEvent event = mice_.front();
  mice_.pop_front();
  return event;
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
