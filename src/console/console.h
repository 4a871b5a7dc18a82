// The text console the editor draws on: an 80x25 screen of cells, an active
// window, a current attribute, a cursor and one pending key. Positions given
// to gotoxy and window are from 1. Nothing here knows about terminals.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/clicks.h"
#include "console/devices.h"

namespace con {

// The whole console state, kept in one place so that tests can reset it.
struct Console {
  Screen screen;
  int win_left = 1, win_top = 1, win_right = screen_cols, win_bottom = screen_rows;
  int fg = 7, bg = 0;  // current attribute
  int pending = -1;    // the pending key, or -1
  std::deque<int> clicked;  // keys a click stood for, not yet read
  Keyboard* keyboard = nullptr;
  Display* display = nullptr;
};
extern Console console;

// Clears the screen to light grey on black, whole-screen window, cursor at
// the top-left, no pending key, and attaches the devices.
void reset(Keyboard* keyboard, Display* display);

// Window, cursor and attribute.
void window(int left, int top, int right, int bottom);
void gotoxy(int x, int y);
// Shows or hides the cursor, as the display will show it.
void show_cursor(bool shown);
void textcolor(int c);
void textbackground(int c);

// Output, all within the active window.
void clrscr();
void clreol();
void insline();
void putch(int ch);
// Writes ch as its glyph, whatever it is: a control byte too is one cell.
void put_glyph(unsigned char ch);
// Writes `text` as glyphs on screen row `y` from screen column `x` in the
// given colours, whatever the window: the cursor, the window and the current
// colours stay as they were. Cut at the screen's edge.
void put_cells(int x, int y, std::string_view text, int fg, int bg);
// Formats with "%s" conversions only ("-" flag, width, precision). The
// format, the program's own text, is written as putch would; the strings it
// takes may be settings, so their bytes are drawn as glyphs and never act as
// controls (a CR in a value must not move the cursor, a BEL must not ring).
void cprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Keys. Mouse events mean nothing to getch(); getch(clicks) turns them into
// keys by the map, and those keys are read before any other.
int getch();
int getch(const ClickMap& clicks);
// Makes ch the pending key, unless one is pending already.
void ungetch(int ch);

// Token input of a word of at most `width` characters, echoed in the active
// window. Returns the word, or nothing when the edit was cancelled or no
// word was typed. Either way the key that ended the word is left pending.
std::optional<std::string> cscanf(int width);

// Line input with simple editing in the active window, of at most `max_len`
// characters. Returns the line when Enter ended it, nothing when Esc
// cancelled it.
std::optional<std::string> gets(std::size_t max_len);

}  // namespace con
