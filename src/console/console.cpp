/*
 * Keeps the console model in one global Console. Output writes cells of its Screen inside the
 * active window, whose bounds, like the cursor, are held in screen coordinates. Each glyph
 * advances the cursor, wrapping to the window's left edge and scrolling the window up past its
 * bottom row. put_cells alone ignores the window, the cursor and the attribute.
 */
#include "console/console.h"

namespace con {

Console console;

namespace {

Cell blank() {
  return Cell{' ', static_cast<unsigned char>(console.fg), static_cast<unsigned char>(console.bg)};
}

// Positions are from 1, the array from 0, row first.
Cell& cell_at(int x, int y) { return console.screen.cells[y - 1][x - 1]; }

// Blanks take the current attribute, so a clear paints in the colours last set.
void blank_row(int y, int from_x) {
  for (int x = from_x; x <= console.win_right; ++x) cell_at(x, y) = blank();
}

void copy_row(int from_y, int to_y) {
  for (int x = console.win_left; x <= console.win_right; ++x) cell_at(x, to_y) = cell_at(x, from_y);
}

// The window's contents move up one row; the bottom row comes in blank.
void scroll_up() {
  for (int y = console.win_top; y < console.win_bottom; ++y) copy_row(y + 1, y);
  blank_row(console.win_bottom, console.win_left);
}

void move_to(int screen_x, int screen_y) {
  console.screen.cursor_x = screen_x;
  console.screen.cursor_y = screen_y;
}

void line_feed() {
  if (console.screen.cursor_y < console.win_bottom) {
    ++console.screen.cursor_y;
  } else {
    scroll_up();
  }
}

void advance() {
  if (++console.screen.cursor_x > console.win_right) {
    console.screen.cursor_x = console.win_left;
    line_feed();
  }
}

}  // namespace

void reset(Keyboard* keyboard, Display* display) {
  console = Console{};
  console.keyboard = keyboard;
  console.display = display;
}

void window(int left, int top, int right, int bottom) {
  // An empty, reversed or off-screen window is ignored, and the previous window and cursor stay.
  if (left < 1 || left > right || right > screen_cols) return;
  if (top < 1 || top > bottom || bottom > screen_rows) return;
  console.win_left = left;
  console.win_top = top;
  console.win_right = right;
  console.win_bottom = bottom;
  move_to(left, top);
}

void gotoxy(int x, int y) {
  int sx = console.win_left + x - 1;
  int sy = console.win_top + y - 1;
  // Coordinates are window-relative: in a window from column 2, gotoxy(3, 1) reaches screen column
  // 4. Outside the window the call does nothing.
  if (x < 1 || sx > console.win_right || y < 1 || sy > console.win_bottom) return;
  move_to(sx, sy);
}

void show_cursor(bool shown) { console.screen.cursor_visible = shown; }

// Cells hold 16 foreground colours and 8 background colours; higher bits (the
// blink bit of a PC colour attribute) have nowhere to go.
void textcolor(int c) { console.fg = c & 15; }
// textbackground(9) thus gives 1.
void textbackground(int c) { console.bg = c & 7; }

void clrscr() {
  for (int y = console.win_top; y <= console.win_bottom; ++y) blank_row(y, console.win_left);
  move_to(console.win_left, console.win_top);
}

void clreol() { blank_row(console.screen.cursor_y, console.screen.cursor_x); }

void insline() {
  // Copies bottom-up so each row is read before it is overwritten; the window's bottom row is
  // lost.
  for (int y = console.win_bottom; y > console.screen.cursor_y; --y) copy_row(y - 1, y);
  blank_row(console.screen.cursor_y, console.win_left);
}

void putch(int ch) {
  switch (ch) {
    case 7:
      if (console.display) console.display->bell();
      return;
    case 8:
      // Backspace stops at the window's left edge and erases nothing.
      if (console.screen.cursor_x > console.win_left) --console.screen.cursor_x;
      return;
    case 10:
      line_feed();
      return;
    case 13:
      console.screen.cursor_x = console.win_left;
      return;
    default:
      put_glyph(static_cast<unsigned char>(ch));
  }
}

void put_glyph(unsigned char ch) {
  cell_at(console.screen.cursor_x, console.screen.cursor_y) =
      Cell{ch, static_cast<unsigned char>(console.fg), static_cast<unsigned char>(console.bg)};
  advance();
}

void put_cells(int x, int y, std::string_view text, int fg, int bg) {
  if (y < 1 || y > screen_rows || x < 1) return;
  for (unsigned char ch : text) {
    if (x > screen_cols) return;
    cell_at(x++, y) = Cell{ch, static_cast<unsigned char>(fg & 15), static_cast<unsigned char>(bg & 7)};
  }
}

}  // namespace con
