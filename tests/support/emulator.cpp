#include "support/emulator.h"

#include <utility>

#include "text/cp437.h"
#include "text/utf8.h"

namespace rwtest {
namespace {

// libvterm has no code-page-437 mode; escape sequences are plain ASCII, so
// turning each byte above 0x7F into its glyph's UTF-8 shows the emulator what
// a BBS terminal would show.
std::string cp437_as_utf8(const std::string& bytes) {
  std::string out;
  for (char b : bytes) {
    const auto u = static_cast<unsigned char>(b);
    if (u < 0x80)
      out += b;
    else
      text::append_utf8(out, text::cp437_to_unicode[u]);
  }
  return out;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// `bytes` without the REP sequences in them. A feed may end inside a control
// sequence: `held` keeps its start for the next feed, which completes it.
std::string without_rep(std::string& held, const std::string& bytes) {
  const std::string in = std::exchange(held, {}) + bytes;
  std::string out;
  std::size_t i = 0;
  while (i < in.size()) {
    if (in[i] != '\x1b' || (i + 1 < in.size() && in[i + 1] != '[')) {
      out += in[i++];
      continue;
    }
    std::size_t end = i + 2;
    while (end < in.size() && (is_digit(in[end]) || in[end] == ';')) ++end;
    if (end >= in.size()) {
      held = in.substr(i);
      break;
    }
    if (in[end] != 'b') out.append(in, i, end + 1 - i);
    i = end + 1;
  }
  return out;
}

// Puts `answer` in place of each answer to the secondary device attributes
// in `replies` from `from` on.
void replace_attributes(std::string& replies, std::size_t from, const std::string& answer) {
  for (std::size_t at = replies.find("\x1b[>", from); at != std::string::npos; at = replies.find("\x1b[>", at + 1)) {
    std::size_t end = at + 3;
    while (end < replies.size() && (is_digit(replies[end]) || replies[end] == ';')) ++end;
    if (end < replies.size() && replies[end] == 'c') replies.replace(at, end + 1 - at, answer);
  }
}

}  // namespace

Emulator::Emulator(Charset charset, int rows, int cols, Rep rep)
    : charset_(charset), rep_(rep), vt_(vterm_new(rows, cols)), screen_(vterm_obtain_screen(vt_)) {
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, &Emulator::on_output, this);
  callbacks_.settermprop = &Emulator::on_prop;
  callbacks_.sb_pushline = &Emulator::on_pushline;
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
  feed("\x1b[?7l");
}

Emulator::~Emulator() { vterm_free(vt_); }

void Emulator::feed(const std::string& bytes) {
  const std::string shown = rep_ == Rep::ignored ? without_rep(held_, bytes) : bytes;
  const std::string input = charset_ == Charset::cp437 ? cp437_as_utf8(shown) : shown;
  const std::size_t answered = replies_.size();
  vterm_input_write(vt_, input.data(), input.size());
  vterm_screen_flush_damage(screen_);
  if (!attributes_.empty()) replace_attributes(replies_, answered, attributes_);
}

std::string Emulator::take_replies() { return std::exchange(replies_, {}); }

VTermScreenCell Emulator::cell(int row, int col) const {
  VTermScreenCell c{};
  vterm_screen_get_cell(screen_, VTermPos{row, col}, &c);
  return c;
}

VTermPos Emulator::cursor() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos;
}

VTermColor Emulator::pen(VTermAttr attr) const {
  VTermValue v{};
  vterm_state_get_penattr(vterm_obtain_state(vt_), attr, &v);
  return v.color;
}

VTermColor Emulator::pen_fg() const { return pen(VTERM_ATTR_FOREGROUND); }

VTermColor Emulator::pen_bg() const { return pen(VTERM_ATTR_BACKGROUND); }

int Emulator::on_prop(VTermProp prop, VTermValue* val, void* user) {
  if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<Emulator*>(user)->cursor_visible_ = val->boolean != 0;
  return 1;
}

int Emulator::on_pushline(int, const VTermScreenCell*, void* user) {
  ++static_cast<Emulator*>(user)->scrolled_;
  return 1;
}

void Emulator::on_output(const char* bytes, std::size_t len, void* user) {
  static_cast<Emulator*>(user)->replies_.append(bytes, len);
}

}  // namespace rwtest
