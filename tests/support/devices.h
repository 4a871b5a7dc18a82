// Scripted stand-ins for the keyboard and the display.
#pragma once

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/devices.h"
#include "console/key_codes.h"

namespace rwtest {

// Thrown when a test's script has no more keys and the program asks for one.
struct ScriptEnd : std::runtime_error {
  ScriptEnd() : std::runtime_error("the key script ran out") {}
};

// Keys as a script holds them: an extended key is 0 then its scan code.
namespace key {
namespace codes = con::keys;
inline const std::vector<int> up{0, codes::up}, down{0, codes::down}, left{0, codes::left}, right{0, codes::right};
inline const std::vector<int> del{0, codes::del}, end{0, codes::end}, home{0, codes::home}, f8{0, codes::f8}, f10{0, codes::f10};
inline const std::vector<int> page_up{0, codes::page_up}, page_down{0, codes::page_down};
inline const std::vector<int> f1{0, codes::f1}, f2{0, codes::f2}, f3{0, codes::f3}, f4{0, codes::f4}, f5{0, codes::f5};
inline const std::vector<int> enter{codes::enter}, esc{codes::esc}, space{codes::space}, backspace{codes::backspace};
}  // namespace key

// A click on screen column x, row y (from 1).
inline con::MouseEvent click(int x, int y) { return {con::MouseEvent::Kind::click, x, y}; }

// Builds a key script from pieces: key constants, text typed as it stands,
// and mouse events, each of which the keyboard announces with keys::mouse.
class Keys {
 public:
  Keys() = default;
  Keys& operator<<(const std::vector<int>& codes);
  Keys& operator<<(std::string_view typed);
  Keys& operator<<(int code);
  Keys& operator<<(const con::MouseEvent& event);
  Keys& operator<<(const Keys& more);
  const std::vector<int>& codes() const { return codes_; }
  const std::vector<con::MouseEvent>& mice() const { return mice_; }

 private:
  std::vector<int> codes_;
  std::vector<con::MouseEvent> mice_;
};

class ScriptKeyboard : public con::Keyboard {
 public:
  ScriptKeyboard() = default;
  explicit ScriptKeyboard(const Keys& keys) { add(keys); }
  void add(const Keys& keys);
  bool key_ready() override { return !queue_.empty(); }
  int wait_key() override;  // throws ScriptEnd when the script is used up
  con::MouseEvent take_mouse() override;
  std::size_t left() const { return queue_.size(); }

 private:
  std::deque<int> queue_;
  std::deque<con::MouseEvent> mice_;
};

class RecordingDisplay : public con::Display {
 public:
  void present(const con::Screen& screen) override {
    last = screen;
    ++presents;
  }
  void bell() override { ++bells; }
  void close() override { closed = true; }

  con::Screen last;
  int presents = 0;
  int bells = 0;
  bool closed = false;
};

}  // namespace rwtest
