#include "console/console.h"

#include "console/boxes.h"

namespace con {

State state;

namespace {

Cell blank() {
  return Cell{' ', static_cast<unsigned char>(state.fg), static_cast<unsigned char>(state.bg)};
}

Cell& cell_at(int x, int y) { return state.screen.cells[y - 1][x - 1]; }

void blank_row(int y, int from_x) {
  for (int x = from_x; x <= state.win_right; ++x) cell_at(x, y) = blank();
}

void copy_row(int from_y, int to_y) {
  for (int x = state.win_left; x <= state.win_right; ++x) cell_at(x, to_y) = cell_at(x, from_y);
}

// The window's contents move up one row; the bottom row comes in blank.
void scroll_up() {
  for (int y = state.win_top; y < state.win_bottom; ++y) copy_row(y + 1, y);
  blank_row(state.win_bottom, state.win_left);
}

void move_to(int screen_x, int screen_y) {
  state.screen.cursor_x = screen_x;
  state.screen.cursor_y = screen_y;
}

void line_feed() {
  if (state.screen.cursor_y < state.win_bottom) {
    ++state.screen.cursor_y;
  } else {
    scroll_up();
  }
}

void advance() {
  if (++state.screen.cursor_x > state.win_right) {
    state.screen.cursor_x = state.win_left;
    line_feed();
  }
}

}  // namespace

void reset(Keyboard* keyboard, Display* display) {
  state = State{};
  state.keyboard = keyboard;
  state.display = display;
  box = BoxDescriptor{};
  highlite = 0;
}

void window(int left, int top, int right, int bottom) {
  if (left < 1 || left > right || right > screen_cols) return;
  if (top < 1 || top > bottom || bottom > screen_rows) return;
  state.win_left = left;
  state.win_top = top;
  state.win_right = right;
  state.win_bottom = bottom;
  move_to(left, top);
}

void gotoxy(int x, int y) {
  int sx = state.win_left + x - 1;
  int sy = state.win_top + y - 1;
  if (x < 1 || sx > state.win_right || y < 1 || sy > state.win_bottom) return;
  move_to(sx, sy);
}

int wherex() { return state.screen.cursor_x - state.win_left + 1; }
int wherey() { return state.screen.cursor_y - state.win_top + 1; }

// Cells hold 16 foreground colours; higher bits (blink on the original
// hardware) have nowhere to go.
void textcolor(int c) { state.fg = c & 15; }
void textbackground(int c) { state.bg = c & 7; }

void clrscr() {
  for (int y = state.win_top; y <= state.win_bottom; ++y) blank_row(y, state.win_left);
  move_to(state.win_left, state.win_top);
}

void clreol() { blank_row(state.screen.cursor_y, state.screen.cursor_x); }

void insline() {
  for (int y = state.win_bottom; y > state.screen.cursor_y; --y) copy_row(y - 1, y);
  blank_row(state.screen.cursor_y, state.win_left);
}

void putch(int ch) {
  switch (ch) {
    case 7:
      if (state.display) state.display->bell();
      return;
    case 8:
      if (state.screen.cursor_x > state.win_left) --state.screen.cursor_x;
      return;
    case 10:
      line_feed();
      return;
    case 13:
      state.screen.cursor_x = state.win_left;
      return;
    default:
      put_glyph(static_cast<unsigned char>(ch));
  }
}

void put_glyph(unsigned char ch) {
  cell_at(state.screen.cursor_x, state.screen.cursor_y) =
      Cell{ch, static_cast<unsigned char>(state.fg), static_cast<unsigned char>(state.bg)};
  advance();
}

}  // namespace con
