#include "support/frame.h"

#include "terminal/utf8.h"

namespace bench {
namespace {

int colour(const VTermColor& c, bool default_colour) {
  if (default_colour || !VTERM_COLOR_IS_INDEXED(&c)) return -1;
  return c.indexed.idx;
}

int on_prop(VTermProp prop, VTermValue* val, void* user) {
  if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<Emulator*>(user)->cursor_visible = val->boolean != 0;
  return 1;
}

}  // namespace


std::string Frame::text(int row) const {
  std::string out;
  for (int c = 0; c < cols; ++c) {
    const Cell& cell = at(row, c);
    if (cell.glyph.empty()) out += ' ';
    for (char32_t g : cell.glyph) term::append_utf8(out, g);
  }
  return out;
}

bool Frame::shows(const std::string& words) const {
  for (int r = 0; r < rows; ++r)
    if (text(r).find(words) != std::string::npos) return true;
  return false;
}

void open(Emulator& e) {
  e.vt = vterm_new(rows, cols);
  vterm_set_utf8(e.vt, 1);
  e.screen = vterm_obtain_screen(e.vt);
  e.callbacks.settermprop = on_prop;
  vterm_screen_set_callbacks(e.screen, &e.callbacks, &e);
  vterm_screen_enable_altscreen(e.screen, 1);
  vterm_screen_reset(e.screen, 1);
}

void close(Emulator& e) {
  if (e.vt) vterm_free(e.vt);
  e.vt = nullptr;
}

void feed(Emulator& e, const std::string& bytes) {
  vterm_input_write(e.vt, bytes.data(), bytes.size());
  vterm_screen_flush_damage(e.screen);
}

Frame snapshot(const Emulator& e) {
  Frame f;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      VTermScreenCell v{};
      vterm_screen_get_cell(e.screen, VTermPos{r, c}, &v);
      Cell& cell = f.cells[r * cols + c];
      for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && v.chars[i] != 0; ++i) cell.glyph += v.chars[i];
      cell.fg = colour(v.fg, VTERM_COLOR_IS_DEFAULT_FG(&v.fg));
      cell.bg = colour(v.bg, VTERM_COLOR_IS_DEFAULT_BG(&v.bg));
    }
  }
  VTermState* state = vterm_obtain_state(e.vt);
  VTermPos pos{};
  vterm_state_get_cursorpos(state, &pos);
  f.cursor = Place{pos.row, pos.col};
  f.cursor_visible = e.cursor_visible;
  VTermValue fg{}, bg{};
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &fg);
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &bg);
  f.pen = Pen{colour(fg.color, VTERM_COLOR_IS_DEFAULT_FG(&fg.color)),
              colour(bg.color, VTERM_COLOR_IS_DEFAULT_BG(&bg.color))};
  return f;
}

}  // namespace bench
