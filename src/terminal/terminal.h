// The real keyboard and display: the terminal the editor runs in, in raw
// mode, drawn on by the renderer and read through the key decoder. The
// picture stands centred on a terminal larger than 80x25; on one of 24 rows
// it shows rows 1-24 only. Mouse reports come as con::keys::mouse and a
// con::MouseEvent in the picture's cells; a click outside the picture is
// dropped. Ctrl-C,
// a hang-up and an ending signal that comes while it waits for a key end the
// session: key_ready and wait_key throw con::SessionEnded with the status
// (130, 128 + SIGHUP, 128 + the signal), leaving the close to the caller.
#pragma once

#include <termios.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "console/devices.h"
#include "terminal/choices.h"
#include "terminal/cursor_report.h"
#include "terminal/esc_wait.h"
#include "terminal/key_decoder.h"
#include "terminal/profile.h"
#include "terminal/renderer.h"

namespace term {

class Terminal final : public con::Keyboard, public con::Display {
 public:
  // The controlling terminal (/dev/tty, else standard input and output when
  // both are terminals), its kind taken from TERM, the locale and the
  // operator's choices. Null, with `why` set to one line for the operator,
  // when there is no terminal or TERM names one that cannot move its cursor.
  static std::unique_ptr<Terminal> open(const TerminalChoices& choices, std::string& why);

  // Takes over the terminal on `in` and `out` (the same device): raw mode,
  // autowrap off, the alternate screen and mouse reports where the profile
  // has them. A terminal that reports a size of 0x0 is asked for it; where
  // the profile says to ask, whether it repeats glyphs with REP and, in the
  // same breath, whether it speaks the keyboard protocol and which kind of
  // terminal it is. The Esc key is then given a sequence of its own until
  // the terminal is given back: the keyboard protocol is pushed where it is
  // spoken, else mintty's escape-key mode is turned on where the terminal
  // is mintty (by its answer, or by the profile when it gave none). Each
  // answer is awaited for at most `answer_wait_ms`; how long the first took
  // tells, with `link`, how long a lone ESC waits (esc_wait.h). Throws
  // std::system_error when `in` is not a terminal. The descriptors stay the
  // caller's unless `owns_fd`.
  Terminal(int in, int out, const Profile& profile, DecoderConfig keys, Link link = {}, bool owns_fd = false);

  // How long a terminal has to answer a question.
  static constexpr int answer_wait_ms = 1000;
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  const Profile& profile() const { return profile_; }
  // How the Esc key is told, once the terminal has been asked.
  EscRule esc_rule() const { return esc_rule_; }

  bool key_ready() override;
  int wait_key() override;
  con::MouseEvent take_mouse() override;
  void present(const con::Screen& screen) override;
  void bell() override;
  void close() override;

 private:
  void enter();
  void read_input(int timeout_ms);
  void take_keys();
  void take_mouse_report();
  void take_events();
  Size terminal_size();
  Size ask_size();
  void learn_repeat_and_esc_key();
  void arm_restore();
  struct Answer {
    std::optional<CursorReport> report;
    bool speaks_protocol = false;    // the keyboard protocol's answer came too
    std::optional<int> terminal_id;  // and the secondary device attributes'
  };
  Answer ask(std::string_view question);
  void check_size();
  void draw();
  void show_notice(int cols, int rows);
  void send(const std::string& bytes);

  int in_, out_;
  bool owns_fd_;
  Profile profile_;
  KeyDecoder decoder_;
  Link link_;
  EscKey esc_key_ = EscKey::bare;  // what the terminal was set to send for Esc
  EscRule esc_rule_;
  termios saved_{};
  bool closed_ = false;
  bool too_small_ = false;
  std::optional<Size> answered_;  // the size the terminal gave when asked
  Shown shown_;
  con::Screen last_;
  bool have_last_ = false;
  std::string pending_;  // bytes (set-up, a bell) waiting for the next write
  std::deque<int> keys_;
  std::deque<con::MouseEvent> mice_;  // one for each con::keys::mouse in keys_
};

}  // namespace term
