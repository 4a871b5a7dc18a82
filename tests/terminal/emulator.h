// A terminal emulator (libvterm) of 80x25 to feed the renderer's bytes to and
// read back what a real terminal would show.
#pragma once

#include <vterm.h>

#include <string>

namespace termtest {

class Emulator {
 public:
  // How bytes above 0x7F are taken: as UTF-8, or as a BBS terminal takes
  // them, each one a code-page-437 glyph. Autowrap is turned off as the
  // program does at start-up.
  enum class Charset { utf8, cp437 };
  explicit Emulator(Charset charset);
  ~Emulator();
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void feed(const std::string& bytes);
  VTermScreenCell cell(int row, int col) const;
  VTermPos cursor() const;
  bool cursor_visible() const { return cursor_visible_; }
  // Lines that left the screen at the top: a scroll happened.
  int scrolled() const { return scrolled_; }

 private:
  static int on_prop(VTermProp prop, VTermValue* val, void* user);
  static int on_pushline(int cols, const VTermScreenCell* cells, void* user);

  Charset charset_;
  VTerm* vt_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  bool cursor_visible_ = true;
  int scrolled_ = 0;
};

}  // namespace termtest
