// Turns what a terminal sends for its keys into PC key codes: an ordinary key
// as its code-page-437 byte, an extended key as 0 followed by its scan code.
// Pure: bytes and the time they arrived go in, key codes come out; the caller
// owns the terminal and the clock.
//
// Choices made where terminals leave room:
// - Modifiers are dropped: Ctrl-, Shift- and Alt-variants of a key give the
//   plain key. Alt+key arrives as ESC and the key, so ESC followed within
//   the Esc wait by anything but ESC, [ or O gives just that key. A second
//   ESC makes the first one the Esc key, unless a sequence follows it (Alt
//   with that sequence's key).
// - A lone ESC is the Esc key once the wait of the EscRule has passed with
//   no further byte. The rest of a sequence that comes after that ([, or O
//   with more bytes in the same read, within one more wait, then its
//   parameters and final byte) was the tail of a key the link split, not
//   typing: it is dropped. A terminal that
//   speaks the keyboard protocol (ESC [ > 1 u) sends the Esc key as
//   ESC [ 27 u, and mintty in its escape-key mode (ESC [ ? 7727 h) as
//   ESC O [; with the rule's `key` naming either, a bare ESC is never the
//   Esc key, however long the quiet after it.
// - ESC O [ is the Esc key in mintty's escape-key mode; elsewhere it is F12,
//   as PuTTY's VT100+ keyboard sends it.
// - The keyboard protocol's ESC [ code ; modifiers u gives the key of the
//   code: Esc, Enter, Tab, Backspace, the keypad, a character (Alt+key), and
//   with Ctrl a letter's control byte (Ctrl-C, Ctrl-Z among them).
// - Ctrl-C and Ctrl-Z give `key_interrupt` and `key_suspend`, in their place
//   among the keys, so the caller can end the session or stop the program.
// - A sequence this decoder does not know is read to its final byte and
//   dropped; one left unfinished for `sequence_timeout` is dropped too.
// - UTF-8 characters outside ASCII give their code-page-437 byte when it is
//   0x80 or above; the pictographs that share bytes with controls (an arrow
//   is ESC, a note is CR) are dropped rather than act as those controls.
// - Without a UTF-8 locale, bytes above 0x7F are dropped: their character
//   set is unknown. BBS terminals send code page 437 and are taken as is.
// - SGR mouse reports (ESC [ < button ; column ; row M) give `key_mouse` in
//   their place among the keys, and the report itself from take_mouse():
//   only a press of the left button and a turn of the wheel; releases,
//   motion and the other buttons are dropped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "console/devices.h"
#include "terminal/families.h"
#include "text/utf8.h"

namespace term {

using Millis = std::int64_t;  // a monotonic clock, in milliseconds

// A lone ESC is the Esc key once this long has passed with no further byte,
// on a local terminal; short, because Esc leaves screens and must feel
// instant. A remote link takes a longer wait (esc_wait.h).
inline constexpr Millis esc_timeout = 30;
// Once ESC [ or ESC O has come, each further byte of the sequence may take
// this long, so that a slow link still gets its keys through.
inline constexpr Millis sequence_timeout = 1000;

// What the terminal sends for the Esc key.
enum class EscKey {
  bare,      // the ESC byte alone, told from a sequence's start by the wait
  protocol,  // ESC [ 27 u: the keyboard protocol is pushed
  mintty,    // ESC O [: mintty's escape-key mode is on
};

// How the Esc key is told from the start of a sequence.
struct EscRule {
  Millis wait = esc_timeout;  // a lone ESC is the Esc key after this long (with a bare Esc key)
  EscKey key = EscKey::bare;
  // The Esc key has a sequence of its own, so no wait decides it.
  bool own_sequence() const { return key != EscKey::bare; }
};

struct DecoderConfig {
  Family family = Family::xterm;
  bool utf8 = true;                 // input is UTF-8 (for families of the locale's charset)
  unsigned char erase_char = 0x7F;  // the tty's erase character (for unknown)
  std::optional<GlyphSet> charset;  // set by the operator: overrides family and locale
  EscRule esc = {};
};

// Codes no key has, for the bytes that raw mode no longer turns into signals.
inline constexpr int key_interrupt = -2;  // Ctrl-C
inline constexpr int key_suspend = -3;    // Ctrl-Z
// A mouse report is next; take_mouse() gives it.
inline constexpr int key_mouse = -4;

// A press of the left button or a turn of the wheel over a terminal cell;
// column and row count from 1, as the terminal reports them.
struct MouseReport {
  con::MouseEvent::Kind kind;
  int col, row;
  bool operator==(const MouseReport&) const = default;
};

class KeyDecoder {
 public:
  explicit KeyDecoder(DecoderConfig config);

  // From now on, tells the Esc key by `rule` (once the terminal has been
  // asked what it speaks and how far away it is).
  void set_esc_rule(EscRule rule) { config_.esc = rule; }

  // Takes bytes read from the terminal at time `now`.
  void feed(const unsigned char* bytes, std::size_t n, Millis now);
  // Appends to `out` every key complete at `now`, in the order typed.
  void poll(Millis now, std::vector<int>& out);
  // How long the caller may wait for input before poll() would complete a
  // key by the clock alone: 0 when keys are ready, -1 when nothing waits on
  // the clock (as poll(2) takes it).
  int deadline_ms(Millis now) const;
  // The report of the oldest `key_mouse` poll() gave out and no call took.
  // Call once for each key_mouse.
  MouseReport take_mouse();

 private:
  enum class State { ground, escape, sequence, utf8 };
  enum class Intro { csi, ss3, linux_fkey, sgr_mouse };  // ESC [, ESC O, ESC [ [, ESC [ <

  // What has been read of an escape sequence; the key needs only the first
  // two parameters and the final byte, so nothing else is kept.
  struct Sequence {
    Intro intro = Intro::csi;
    int param = -1;      // first parameter, -1 when absent
    int mods = -1;       // second parameter (the modifiers), -1 when absent
    int field = 0;       // the parameter being read, from 0; stops at 2
    bool sub = false;    // in a sub-parameter (after :), which no key needs
    bool odd = false;    // private marker or intermediate: no key of ours
    // A mouse report's three fields: button, column, row.
    std::array<int, 3> mouse{};
    int mouse_field = 0;
  };

  bool bare() const { return seq_.param < 0 && seq_.field == 0 && !seq_.sub; }
  void expire(Millis now);
  bool swallow_tail(const unsigned char* bytes, std::size_t n, Millis now);
  void step(unsigned char b);
  void on_ground(unsigned char b);
  void on_escape(unsigned char b);
  void on_sequence(unsigned char b);
  void on_utf8(unsigned char b);
  void on_high_byte(unsigned char b);
  void finish_sequence(unsigned char final_byte);
  void finish_mouse(unsigned char final_byte);
  void emit(int key);

  DecoderConfig config_;
  const FamilyTraits& family_;
  GlyphSet input_;  // how bytes above 0x7F are taken
  State state_ = State::ground;
  Millis last_ = 0;        // arrival of the latest byte
  Millis tail_end_ = -1;   // a late tail of the Esc just given may start before this
  bool meta_ = false;      // an ESC came before the pending ESC
  bool after_cr_ = false;  // the latest byte was CR, so LF adds nothing
  Sequence seq_;
  text::Utf8Reader utf8_;
  std::vector<int> ready_;
  std::deque<MouseReport> mice_;  // one for each key_mouse given out or ready
};

}  // namespace term
