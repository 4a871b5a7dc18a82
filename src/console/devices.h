// What the console model talks to: a keyboard that yields PC key codes and a
// display that shows the model's screen. The real terminal implements both;
// tests use scripted stand-ins.
#pragma once

#include <cstdint>

namespace con {

constexpr int screen_cols = 80;
constexpr int screen_rows = 25;

// One character cell: a code-page-437 byte and its colours.
struct Cell {
  unsigned char ch = ' ';
  unsigned char fg = 7;  // 0-15
  unsigned char bg = 0;  // 0-7
  bool operator==(const Cell&) const = default;
};

// What the display is asked to show.
struct Screen {
  Cell cells[screen_rows][screen_cols];  // [row][column], both from 0
  int cursor_x = 1;                      // screen column of the cursor, 1-80
  int cursor_y = 1;                      // screen row of the cursor, 1-25
  bool cursor_visible = true;
};

// A press of the left mouse button or a turn of the wheel over a cell of the
// screen; x and y are screen positions from 1, as gotoxy takes them.
struct MouseEvent {
  enum class Kind { click, wheel_up, wheel_down };
  Kind kind = Kind::click;
  int x = 1, y = 1;
  bool operator==(const MouseEvent&) const = default;
};

// Thrown by a keyboard when the session cannot go on: the operator pressed
// Ctrl-C, the terminal went away, or a signal asked the program to end; and
// by a screen when the operator chose to leave without saving. The program
// closes the display and ends with `status`.
struct SessionEnded {
  int status;
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // True when a key can be had without waiting.
  virtual bool key_ready() = 0;
  // The next key code (0-255), waiting for it if need be. An extended key
  // comes as 0 and then its scan code on the next call. keys::mouse, which
  // no key has, says that a mouse event comes next: take_mouse() gives it.
  // Either may throw SessionEnded.
  virtual int wait_key() = 0;
  // The mouse event wait_key() announced; call it once for each keys::mouse.
  virtual MouseEvent take_mouse() = 0;
};

class Display {
 public:
  virtual ~Display() = default;
  // Shows the screen; called only when a key read is about to wait.
  virtual void present(const Screen& screen) = 0;
  // Sounds the bell (with the next present, or at once).
  virtual void bell() = 0;
  // The program is ending: put the terminal back as it was found. Output
  // written to standard output after this lands on the ordinary screen.
  virtual void close() = 0;
};

}  // namespace con
