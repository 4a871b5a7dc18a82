// The terminal device itself, on a pseudo-terminal: raw mode and its
// restoration, what a present writes, keys, the too-small notice, how a
// session is ended from outside, and the signal handlers.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "console/key_codes.h"
#include "terminal/environment.h"
#include "terminal/renderer.h"
#include "terminal/terminal.h"

namespace {

// A family's profile with the REP question settled (as no), for the tests
// that are not about asking it.
term::Profile settled(term::Profile p) {
  if (p.caps.rep == term::RepeatSupport::ask) p.caps.rep = term::RepeatSupport::none;
  return p;
}

const term::Profile xterm = settled(term::profile_for(term::Family::xterm, true));
const term::DecoderConfig xterm_keys{term::Family::xterm, true, 0x7F, {}};
// What an xterm is set up with and left with: the alternate screen, autowrap
// off, mouse reports on; and all of it undone.
const std::string xterm_enter = "\x1b[?1049h\x1b[?7l\x1b[?1000h\x1b[?1006h";
const std::string xterm_leave = "\x1b[?1006l\x1b[?1000l\x1b[0m\x1b[?1049l\x1b[?7h\x1b[?25h";

// Whether process `pid` sleeps, as it does blocked in a wait.
bool sleeping(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t name_end = line.rfind(')');
  return name_end != std::string::npos && line.compare(name_end, 3, ") S") == 0;
}

void note_signal(int) {}

bool same_settings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag && a.c_cflag == b.c_cflag &&
         std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

class Pty : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    resize(80, 25);
    ASSERT_EQ(tcgetattr(slave, &before), 0);
  }
  void TearDown() override {
    if (master >= 0) ::close(master);
    ::close(slave);
  }

  void resize(int cols, int rows) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    ASSERT_EQ(ioctl(master, TIOCSWINSZ, &ws), 0);
  }

  void type(const std::string& keys) { ASSERT_EQ(::write(master, keys.data(), keys.size()), ssize_t(keys.size())); }

  // What the program wrote to the terminal so far. The pty hands bytes over
  // asynchronously, so wait briefly for the first and then take all there is.
  std::string output(int first_wait_ms = 500) {
    std::string out;
    pollfd p{master, POLLIN, 0};
    for (int wait = first_wait_ms; ::poll(&p, 1, wait) > 0; wait = 50) {
      char buf[4096];
      const ssize_t n = ::read(master, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
  }

  // What the program wrote up to and including `end`, read as soon as it
  // comes, as a terminal that answers at once reads it.
  std::string output_through(const std::string& end) {
    std::string out;
    pollfd p{master, POLLIN, 0};
    while (out.find(end) == std::string::npos && ::poll(&p, 1, 5000) > 0) {
      char buf[4096];
      const ssize_t n = ::read(master, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
  }

  int master = -1, slave = -1;
  termios before{};
};

TEST_F(Pty, RawWhileRunningAndPutBackExactlyOnClose) {
  term::Terminal t(slave, slave, xterm, xterm_keys);
  termios during{};
  ASSERT_EQ(tcgetattr(slave, &during), 0);
  EXPECT_FALSE(during.c_lflag & (ICANON | ECHO | ISIG | IEXTEN));
  EXPECT_FALSE(during.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR));
  EXPECT_FALSE(during.c_oflag & OPOST);
  EXPECT_EQ(output(100), "") << "the set-up waits for the first picture";

  t.close();
  termios after{};
  ASSERT_EQ(tcgetattr(slave, &after), 0);
  EXPECT_TRUE(same_settings(before, after));
  EXPECT_EQ(output(), xterm_enter + xterm_leave);
}

// Families with an alternate screen leave the shell's screen as it was;
// the others end on a cleared screen. Those that report the mouse have it
// turned on, and off again (unless the operator said no).
TEST_F(Pty, EachFamilyIsSetUpAndLeftWithItsOwnBytes) {
  const std::string mouse_on = "\x1b[?1000h\x1b[?1006h", mouse_off = "\x1b[?1006l\x1b[?1000l";
  const std::string cleared = "\x1b[0m\x1b[H\x1b[2J\x1b[?7h\x1b[?25h";
  const std::string no_mouse = "\x1b[?1049h\x1b[?7l\x1b[0m\x1b[?1049l\x1b[?7h\x1b[?25h";
  struct Case {
    term::Family family;
    bool mouse;
    std::string bytes;
  };
  const Case cases[] = {
      {term::Family::xterm, true, xterm_enter + xterm_leave},
      {term::Family::xterm, false, no_mouse},
      {term::Family::linux_console, true, "\x1b[?7l" + cleared},
      {term::Family::screen, true, xterm_enter + xterm_leave},
      {term::Family::bbs, true, "\x1b[?7l" + mouse_on + mouse_off + cleared},
      {term::Family::unknown, true, "\x1b[?7l" + cleared},
  };
  for (const Case& c : cases) {
    term::Profile profile = settled(term::profile_for(c.family, true));
    profile.caps.mouse = profile.caps.mouse && c.mouse;
    term::Terminal t(slave, slave, profile, {c.family, true, 0x7F, {}});
    t.close();
    EXPECT_EQ(output(), c.bytes) << "family " << static_cast<int>(c.family) << " mouse " << c.mouse;
  }
}

TEST_F(Pty, PresentWritesTheRenderedChangesAndNothingWhenUnchanged) {
  term::Terminal t(slave, slave, xterm, xterm_keys);
  con::Screen s;
  s.cells[6][3] = {0xFE, 15, 4};
  t.present(s);
  term::Shown fresh;
  std::string expected = xterm_enter;  // the set-up goes out in the same write
  term::render(s, xterm, fresh, expected);
  EXPECT_EQ(output(), expected);

  t.present(s);
  EXPECT_EQ(output(100), "");

  s.cells[6][4] = {'S', 15, 4};
  t.bell();
  t.present(s);
  EXPECT_EQ(output(), "\a\x1b[7;5H\x1b[97;41mS\x1b[H") << "the bell goes out with the changes";
}

TEST_F(Pty, KeysArriveAsPcKeyCodes) {
  term::Terminal t(slave, slave, xterm, xterm_keys);
  type("\x1b[Ax\r");
  EXPECT_EQ(t.wait_key(), 0);
  EXPECT_EQ(t.wait_key(), 72);
  EXPECT_EQ(t.wait_key(), 'x');
  EXPECT_EQ(t.wait_key(), 13);
  EXPECT_FALSE(t.key_ready());
}

TEST_F(Pty, TooSmallShowsANoticeAndTakesNoKeysUntilResized) {
  resize(79, 24);
  term::Terminal t(slave, slave, xterm, xterm_keys);
  const std::string notice = output();
  EXPECT_NE(notice.find("at least 80x24"), std::string::npos) << notice;
  EXPECT_NE(notice.find("79x24"), std::string::npos) << notice;

  con::Screen s;
  s.cells[0][0] = {'A', 7, 0};
  t.present(s);
  EXPECT_EQ(output(100), "") << "no picture while the notice stands";
  type("x");
  EXPECT_FALSE(t.key_ready());

  resize(80, 25);
  ASSERT_EQ(raise(SIGWINCH), 0);
  type("y");
  EXPECT_EQ(t.wait_key(), 'y') << "the x typed on the notice is not acted on";
  term::Shown fresh;
  std::string repaint;
  term::render(s, xterm, fresh, repaint);
  EXPECT_EQ(output(), repaint) << "resizing repaints in full";
}

TEST_F(Pty, ContinuedAfterAStopGoesRawAgainAndRepaints) {
  term::Terminal t(slave, slave, xterm, xterm_keys);
  con::Screen s;
  t.present(s);
  output();
  termios cooked = before;
  ASSERT_EQ(tcsetattr(slave, TCSANOW, &cooked), 0);  // as the shell leaves it
  ASSERT_EQ(raise(SIGCONT), 0);
  EXPECT_FALSE(t.key_ready());
  termios during{};
  ASSERT_EQ(tcgetattr(slave, &during), 0);
  EXPECT_FALSE(during.c_lflag & ICANON);
  term::Shown fresh;
  std::string repaint;
  term::render(s, xterm, fresh, repaint);
  EXPECT_EQ(output(), xterm_enter + repaint);
}

// Mouse reports come as keys::mouse and an event in the picture's cells,
// wherever the picture stands; one outside the picture is dropped.
TEST_F(Pty, MouseReportsArriveInThePicturesCells) {
  struct Case {
    int cols, rows;
    std::string report;
    std::optional<con::MouseEvent> event;
  };
  using Kind = con::MouseEvent::Kind;
  const Case cases[] = {
      {80, 25, "\x1b[<0;5;7M", con::MouseEvent{Kind::click, 5, 7}},
      {80, 24, "\x1b[<65;80;24M", con::MouseEvent{Kind::wheel_down, 80, 24}},
      {120, 40, "\x1b[<0;25;14M", con::MouseEvent{Kind::click, 5, 7}},  // the picture at column 21, row 8
      {120, 40, "\x1b[<64;21;8M", con::MouseEvent{Kind::wheel_up, 1, 1}},
      {120, 40, "\x1b[<0;20;14M", std::nullopt},
      {120, 40, "\x1b[<0;101;14M", std::nullopt},
      {120, 40, "\x1b[<0;30;33M", std::nullopt},
  };
  for (const Case& c : cases) {
    resize(c.cols, c.rows);
    term::Terminal t(slave, slave, xterm, xterm_keys);
    type(c.report + "x");
    if (c.event) {
      EXPECT_EQ(t.wait_key(), con::keys::mouse) << c.report;
      EXPECT_EQ(t.take_mouse(), *c.event) << c.report;
    }
    EXPECT_EQ(t.wait_key(), 'x') << c.report;
    t.close();
    output(50);
  }
}

// A terminal that reports no size is asked with the cursor position report;
// the answer sets the size, and with no answer within a second it is 80x24.
TEST_F(Pty, ANoSizeTerminalIsAskedAndTakenAt80x24WithoutAnAnswer) {
  resize(0, 0);
  std::thread answer([this] {
    std::string seen;
    while (seen.find("\x1b[6n") == std::string::npos) seen += output(2000);
    type("a\x1b[30;100Rb");  // keys typed meanwhile are kept
  });
  term::Terminal asked(slave, slave, xterm, xterm_keys);
  answer.join();
  type("\x1b[<0;11;3M");  // 100x30: the picture at column 11, row 3
  EXPECT_EQ(asked.wait_key(), 'a');
  EXPECT_EQ(asked.wait_key(), 'b');
  EXPECT_EQ(asked.wait_key(), con::keys::mouse);
  EXPECT_EQ(asked.take_mouse(), (con::MouseEvent{con::MouseEvent::Kind::click, 1, 1}));
  con::Screen marked;  // the only Q stands on row 25
  marked.cells[24][0] = {'Q', 7, 0};
  asked.present(marked);
  EXPECT_NE(output().find('Q'), std::string::npos) << "row 25 is shown";
  asked.close();
  output(50);

  const auto start = std::chrono::steady_clock::now();
  term::Terminal silent(slave, slave, xterm, xterm_keys);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(term::Terminal::answer_wait_ms - 50));
  silent.present(marked);
  const std::string drawn = output();
  EXPECT_EQ(drawn.find('Q'), std::string::npos) << "taken as 80x24: row 25 is not shown";
  EXPECT_NE(drawn.find("\x1b[999;999H\x1b[6n"), std::string::npos);
}

// An xterm, and a board terminal, is asked whether it repeats the frame's
// double line with REP, in the glyphs it is to show (the board's as the
// code-page-437 byte), before the first picture; it uses REP only when the
// answer says it does. Keys typed meanwhile are kept.
TEST_F(Pty, ATerminalIsAskedWhetherItRepeatsAndRepeatsOnlyIfItDoes) {
  const std::string bbs_enter = "\x1b[?7l\x1b[?1000h\x1b[?1006h";
  struct Case {
    const char* what;
    term::Family family;
    bool utf8;
    std::optional<std::string> answer;
    std::string question;
    bool repeats;
  };
  // The keyboard protocol's question and the secondary device attributes,
  // then the glyph, REP and the cursor position report.
  const std::string first = "\x1b[?u\x1b[>c";
  const std::string utf8 = first + "\x1b[2H\xe2\x95\x90\x1b[b\x1b[6n", ascii = first + "\x1b[2H=\x1b[b\x1b[6n",
                    cp437 = first + "\x1b[2H\xcd\x1b[b\x1b[6n";
  const Case cases[] = {
      {"xterm: repeats", term::Family::xterm, true, "\x1b[2;3R", utf8, true},
      {"xterm: ignores REP", term::Family::xterm, true, "\x1b[2;2R", utf8, false},
      {"xterm: repeats, without UTF-8", term::Family::xterm, false, "\x1b[2;3R", ascii, true},
      {"xterm: never answers", term::Family::xterm, true, std::nullopt, utf8, false},
      {"board: repeats", term::Family::bbs, true, "\x1b[2;3R", cp437, true},
      {"board: ignores REP", term::Family::bbs, true, "\x1b[2;2R", cp437, false},
      {"board: never answers", term::Family::bbs, false, std::nullopt, cp437, false},
  };
  con::Screen s;
  for (int col = 10; col < 30; ++col) s.cells[2][col] = {0xCD, 15, 1};
  for (const Case& c : cases) {
    const std::string& enter = c.family == term::Family::bbs ? bbs_enter : xterm_enter;
    std::thread answer([&] {
      std::string seen;
      while (seen.find("\x1b[6n") == std::string::npos) seen += output(2000);
      EXPECT_EQ(seen, enter + c.question) << c.what;
      type("a");
      if (c.answer) type(*c.answer + "b");
    });
    term::Terminal t(slave, slave, term::profile_for(c.family, c.utf8), {c.family, c.utf8, 0x7F, {}});
    answer.join();
    EXPECT_EQ(t.profile().caps.rep.value, c.repeats ? term::RepeatSupport::known : term::RepeatSupport::none) << c.what;
    EXPECT_EQ(t.wait_key(), 'a') << c.what;
    if (c.answer) {
      EXPECT_EQ(t.wait_key(), 'b') << c.what;
    }
    t.present(s);
    const std::string drawn = output();
    EXPECT_EQ(drawn.find("\x1b[19b") != std::string::npos, c.repeats) << c.what << ": " << drawn;
    t.close();
    output(50);
  }
}

// Asked with the REP question, a terminal that answers the keyboard
// protocol's question has the protocol pushed with the first picture and
// popped first thing on close; else one that is mintty, by its answer to
// the secondary device attributes or, when it gives none, by the
// environment, has its escape-key mode turned on and off the same way. The
// Esc key is then its own sequence. Any other terminal is left alone,
// whatever it answers, and no answer is read as a key. The wait for a lone
// ESC follows the link: local, SSH in the environment, a board, an answer
// that took long, or the operator's choice.
TEST_F(Pty, TheEscKeysOwnSequenceAndTheEscWaitFollowTheTerminal) {
  struct Case {
    const char* what;
    term::Link link;
    bool mintty_named;
    std::string answer;
    int answer_delay_ms;
    term::EscRule rule;
  };
  using term::EscKey;
  const std::string report = "\x1b[2;3R", protocol = "\x1b[?0u";
  const std::string mintty = "\x1b[>77;30105;0c", xterm_id = "\x1b[>41;390;0c", tmux_id = "\x1b[>84;0;0c";
  const term::Link local{}, ssh{true, false, {}, {}}, board{false, true, {}, {}}, chosen{true, false, {}, 75};
  const Case cases[] = {
      {"local", local, false, report, 0, {30}},
      {"local, speaks the protocol", local, false, protocol + report, 0, {30, EscKey::protocol}},
      {"SSH", ssh, false, report, 0, {term::remote_wait_min}},
      {"SSH, speaks the protocol", ssh, false, protocol + report, 0, {term::remote_wait_min, EscKey::protocol}},
      {"a board", board, false, report, 0, {term::remote_wait_min}},
      {"answers after 200 ms", local, false, report, 200, {600}},
      {"chosen", chosen, false, protocol + report, 0, {75, EscKey::protocol}},
      {"the protocol's answer alone", local, false, protocol, 0, {30, EscKey::protocol}},
      {"SSH, answers as mintty", ssh, false, mintty + report, 0, {term::remote_wait_min, EscKey::mintty}},
      {"local, answers as mintty", local, false, mintty + report, 0, {30, EscKey::mintty}},
      {"answers as mintty and speaks the protocol", local, false, protocol + mintty + report, 0,
       {30, EscKey::protocol}},
      {"answers as xterm", local, false, xterm_id + report, 0, {30}},
      {"mintty by name, no answer to the attributes", local, true, report, 0, {30, EscKey::mintty}},
      {"mintty by name and answer", ssh, true, mintty + report, 0, {term::remote_wait_min, EscKey::mintty}},
      {"mintty by name, speaks the protocol", local, true, protocol + report, 0, {30, EscKey::protocol}},
      {"mintty by name, answers as tmux", local, true, tmux_id + report, 0, {30}},
  };
  const auto own_sequence = [](EscKey key) -> std::string {
    return key == EscKey::protocol ? "\x1b[27u" : key == EscKey::mintty ? "\x1bO[" : "";
  };
  const auto on = [](EscKey key) -> std::string {
    return key == EscKey::protocol ? "\x1b[>1u" : key == EscKey::mintty ? "\x1b[?7727h" : "";
  };
  const auto off = [](EscKey key) -> std::string {
    return key == EscKey::protocol ? "\x1b[<u" : key == EscKey::mintty ? "\x1b[?7727l" : "";
  };
  con::Screen s;
  for (const Case& c : cases) {
    std::string seen;
    std::thread answer([&] {
      seen = output_through("\x1b[6n");
      std::this_thread::sleep_for(std::chrono::milliseconds(c.answer_delay_ms));
      type(c.answer);
    });
    term::Profile profile = term::profile_for(term::Family::xterm, true);
    profile.mintty = c.mintty_named;
    term::Terminal t(slave, slave, profile, xterm_keys, c.link);
    answer.join();
    EXPECT_EQ(t.esc_rule().key, c.rule.key) << c.what;
    if (c.answer_delay_ms > 0) {
      // the measured round trip sets it: three of them, within the bounds
      EXPECT_GE(t.esc_rule().wait, c.rule.wait) << c.what;
      EXPECT_LE(t.esc_rule().wait, term::remote_wait_max) << c.what;
    } else {
      EXPECT_EQ(t.esc_rule().wait, c.rule.wait) << c.what;
    }
    EXPECT_EQ(seen.find("\x1b[?u\x1b[>c"), xterm_enter.size()) << c.what << ": asked first";
    t.present(s);
    const std::string drawn = output();
    if (c.rule.own_sequence()) {
      EXPECT_TRUE(drawn.starts_with(on(c.rule.key))) << c.what << ": " << drawn;
    } else {
      EXPECT_EQ(drawn.find("\x1b[>1u"), std::string::npos) << c.what << ": " << drawn;
      EXPECT_EQ(drawn.find("7727"), std::string::npos) << c.what << ": " << drawn;
    }
    type("k" + own_sequence(c.rule.key));
    EXPECT_EQ(t.wait_key(), 'k') << c.what << ": the first key after the answers";
    if (c.rule.own_sequence()) {
      EXPECT_EQ(t.wait_key(), con::keys::esc) << c.what;
    }
    t.close();
    const std::string left = output();
    EXPECT_TRUE(left.starts_with(off(c.rule.key))) << c.what << ": " << left;
    EXPECT_TRUE(left.ends_with(xterm_leave)) << c.what;
    EXPECT_EQ(left.size(), off(c.rule.key).size() + xterm_leave.size()) << c.what << ": " << left;
  }
}

// How the session ends when it is ended from outside: the status it is to
// end with, and the terminal put back by the close that follows.
class SessionEnd : public Pty {
 protected:
  int status_of_wait(term::Terminal& t) {
    int key;
    try {
      key = t.wait_key();
    } catch (const con::SessionEnded& ended) {
      return ended.status;
    }
    ADD_FAILURE() << "key " << key << " came instead";
    return -1;
  }
  void expect_put_back() {
    termios after{};
    ASSERT_EQ(tcgetattr(slave, &after), 0);
    EXPECT_TRUE(same_settings(before, after));
    EXPECT_NE(output().find("\x1b[?1049l"), std::string::npos);
  }
};

TEST_F(SessionEnd, CtrlCEndsWith130) {
  term::Terminal t(slave, slave, xterm, xterm_keys);
  type("\x03" "b");
  EXPECT_EQ(status_of_wait(t), 130);
  t.close();
  expect_put_back();
}

TEST_F(SessionEnd, TheTerminalGoingAwayEndsWith128PlusSighup) {
  term::Terminal t(slave, slave, xterm, xterm_keys);
  ::close(master);
  master = -1;
  EXPECT_EQ(status_of_wait(t), 128 + SIGHUP);
}

// An ending signal that comes while the terminal waits for a key is handed
// up rather than ending the process. Another process sends it once this one
// sleeps in the wait.
TEST_F(SessionEnd, AnEndingSignalWhileWaitingEndsWith128PlusTheSignal) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    term::Terminal t(slave, slave, xterm, xterm_keys);
    const pid_t waiter = ::getpid();
    const pid_t sender = ::fork();
    ASSERT_GE(sender, 0);
    if (sender == 0) {
      for (int tries = 0; tries < 1000 && !sleeping(waiter); ++tries) ::usleep(5000);
      ::kill(waiter, sig);
      ::_exit(0);
    }
    EXPECT_EQ(status_of_wait(t), 128 + sig) << sig;
    ::waitpid(sender, nullptr, 0);
    t.close();
    expect_put_back();
  }
}

using PtyDeathTest = Pty;

// Busy elsewhere (here: right after the set-up), the program might not come
// back to the key loop soon: the signal ends it at once, with the same status.
TEST_F(PtyDeathTest, AnEndingSignalWhileBusyRestoresTheTerminalAndExitsWith128PlusTheSignal) {
  for (int sig : {SIGTERM, SIGHUP}) {
    EXPECT_EXIT(
        {
          term::Terminal t(slave, slave, xterm, xterm_keys);
          raise(sig);
        },
        ::testing::ExitedWithCode(128 + sig), "")
        << sig;
    termios after{};
    ASSERT_EQ(tcgetattr(slave, &after), 0);
    EXPECT_TRUE(same_settings(before, after)) << sig;
    EXPECT_NE(output().find("\x1b[?1049l"), std::string::npos) << sig;
  }
}

// Whoever runs the terminal gets back the handlers it had, not the defaults.
TEST_F(Pty, CloseGivesBackTheSignalHandlersFoundAtStart) {
  const int handled[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE,
                         SIGILL,  SIGABRT, SIGTSTP, SIGCONT, SIGWINCH};
  struct sigaction own {};
  own.sa_handler = note_signal;
  sigemptyset(&own.sa_mask);
  own.sa_flags = SA_RESTART;
  struct sigaction found[std::size(handled)];
  for (std::size_t i = 0; i < std::size(handled); ++i) ASSERT_EQ(sigaction(handled[i], &own, &found[i]), 0);
  {
    term::Terminal t(slave, slave, xterm, xterm_keys);
    struct sigaction during {};
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &during), 0);
    EXPECT_NE(during.sa_handler, note_signal) << "the terminal answers the signals while it runs";
    t.close();
  }
  for (std::size_t i = 0; i < std::size(handled); ++i) {
    struct sigaction now {};
    ASSERT_EQ(sigaction(handled[i], &found[i], &now), 0);
    EXPECT_EQ(now.sa_handler, note_signal) << handled[i];
    EXPECT_TRUE(now.sa_flags & SA_RESTART) << handled[i];
  }
}

}  // namespace
