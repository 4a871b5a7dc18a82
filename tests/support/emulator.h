// A terminal emulator (libvterm), 80x25 unless told, with an alternate screen, to feed
// the program's bytes to and read back what a real terminal would show. The
// terminal tests and the benchmark share it.
#pragma once

#include <vterm.h>

#include <string>
#include <utility>

namespace rwtest {

class Emulator {
 public:
  // How bytes above 0x7F are taken: as UTF-8, or as a BBS terminal takes
  // them, each one a code-page-437 glyph. Autowrap starts off, as the
  // program turns it at start-up.
  enum class Charset { utf8, cp437 };
  // Whether REP (ESC [ n b) repeats the last glyph, or is ignored as by the
  // terminals that call themselves ansi without repeating anything.
  enum class Rep { repeats, ignored };
  explicit Emulator(Charset charset = Charset::utf8, int rows = 25, int cols = 80, Rep rep = Rep::repeats);
  ~Emulator();
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  // From now on answers the secondary device attributes (ESC [ > c) with
  // `answer`, as a terminal of another kind would, instead of libvterm's own
  // ESC [ > 0 ; 100 ; 0 c.
  void answer_attributes_with(std::string answer) { attributes_ = std::move(answer); }

  void feed(const std::string& bytes);
  // What the terminal answered to the bytes fed since the last call (a
  // cursor position report, say), for the caller to type back as a real
  // terminal would.
  std::string take_replies();
  VTermScreenCell cell(int row, int col) const;
  VTermPos cursor() const;
  bool cursor_visible() const { return cursor_visible_; }
  // The colours the next glyph would be written in.
  VTermColor pen_fg() const;
  VTermColor pen_bg() const;
  // Lines that left the screen at the top: a scroll happened.
  int scrolled() const { return scrolled_; }

 private:
  static int on_prop(VTermProp prop, VTermValue* val, void* user);
  static int on_pushline(int cols, const VTermScreenCell* cells, void* user);
  static void on_output(const char* bytes, std::size_t len, void* user);
  VTermColor pen(VTermAttr attr) const;

  Charset charset_;
  Rep rep_;
  std::string held_;  // a control sequence cut off at the end of a feed, while REP is ignored
  VTerm* vt_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  bool cursor_visible_ = true;
  int scrolled_ = 0;
  std::string replies_;
  std::string attributes_;  // the answer to the secondary device attributes, if not libvterm's
};

}  // namespace rwtest
