#include "console/boxes.h"

#include "console/console.h"

namespace con {

namespace {

// Frame bytes of code page 437.
constexpr int top_left = 213, horizontal = 205, top_right = 184, vertical = 179;
constexpr int bottom_left = 212, bottom_right = 190;

void put_at(int x, int y, int ch) {
  gotoxy(x, y);
  putch(ch);
}

// The shadow is the box moved 2 right and 1 down, cleared black; the box
// drawn over it leaves a strip on the right and at the bottom. When it does
// not fit the screen, window() refuses it and the clear falls on the window
// already active (for the full-screen background box: the whole screen).
void clear_shadow(const Rect& r) {
  window(r.left + 2, r.top + 1, r.right + 2, r.bottom + 1);
  textbackground(0);
  clrscr();
}

// Never writes the window's bottom-right cell, which would scroll the box:
// the bottom frame is drawn one row high and pushed down by insline().
void draw_frame(int w, int h) {
  put_at(w, h - 1, bottom_right);
  for (int x = w - 1; x >= 2; --x) put_at(x, h - 1, horizontal);
  put_at(1, h - 1, bottom_left);
  insline();
  gotoxy(1, h - 1);
  clreol();
  for (int y = h - 1; y >= 2; --y) put_at(1, y, vertical);
  put_at(1, 1, top_left);
  for (int x = 2; x <= w - 1; ++x) put_at(x, 1, horizontal);
  put_at(w, 1, top_right);
  for (int y = 2; y <= h - 1; ++y) put_at(w, y, vertical);
}

}  // namespace

void draw_box(const Box& box) {
  const Rect& r = box.area;
  if (box.shadow) clear_shadow(r);
  window(r.left, r.top, r.right, r.bottom);
  textbackground(box.colours.bg);
  textcolor(box.colours.fg);
  clrscr();
  draw_frame(r.right - r.left + 1, r.bottom - r.top + 1);
}

void bar_item_colours(bool selected) {
  textcolor(15);
  textbackground(selected ? 4 : 3);
}

void row_colours(bool selected) {
  textcolor(15);
  textbackground(selected ? 4 : 7);
}

}  // namespace con
