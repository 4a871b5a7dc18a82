// The real keyboard and display: the terminal the editor runs in, in raw
// mode, drawn on by the renderer and read through the key decoder. Ctrl-C,
// a hang-up and an ending signal that comes while it waits for a key end the
// session: key_ready and wait_key throw con::SessionEnded with the status
// (130, 128 + SIGHUP, 128 + the signal), leaving the close to the caller.
#pragma once

#include <termios.h>

#include <deque>
#include <memory>
#include <string>

#include "console/devices.h"
#include "terminal/key_decoder.h"
#include "terminal/profile.h"
#include "terminal/renderer.h"

namespace term {

class Terminal final : public con::Keyboard, public con::Display {
 public:
  // The controlling terminal (/dev/tty, else standard input and output when
  // both are terminals), its kind taken from TERM and the locale. Null, with
  // `why` set to one line for the operator, when there is no terminal.
  static std::unique_ptr<Terminal> open(std::string& why);

  // Takes over the terminal on `in` and `out` (the same device): raw mode,
  // autowrap off, the alternate screen where the profile has one. Throws
  // std::system_error when `in` is not a terminal. The descriptors stay the
  // caller's unless `owns_fd`.
  Terminal(int in, int out, const Profile& profile, DecoderConfig keys, bool owns_fd = false);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  const Profile& profile() const { return profile_; }

  bool key_ready() override;
  int wait_key() override;
  void present(const con::Screen& screen) override;
  void bell() override;
  void close() override;

 private:
  void enter();
  void read_input(int timeout_ms);
  void take_keys();
  void take_events();
  void check_size();
  void draw();
  void show_notice(int cols, int rows);
  void send(const std::string& bytes);

  int in_, out_;
  bool owns_fd_;
  Profile profile_;
  KeyDecoder decoder_;
  termios saved_{};
  std::string restore_bytes_;
  bool closed_ = false;
  bool too_small_ = false;
  Shown shown_;
  con::Screen last_;
  bool have_last_ = false;
  std::string pending_;  // bytes (set-up, a bell) waiting for the next write
  std::deque<int> keys_;
};

}  // namespace term
