// Scripted stand-ins for the keyboard and the display.
#pragma once

#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/devices.h"

namespace rwtest {

// Thrown when a test's script has no more keys and the program asks for one.
struct ScriptEnd : std::runtime_error {
  ScriptEnd() : std::runtime_error("the key script ran out") {}
};

// Key codes as the console delivers them; an extended key is 0 then its scan code.
namespace key {
inline const std::vector<int> up{0, 72}, down{0, 80}, left{0, 75}, right{0, 77};
inline const std::vector<int> del{0, 83}, end{0, 79}, f8{0, 66}, f10{0, 68};
inline const std::vector<int> enter{13}, esc{27}, space{32}, backspace{8};
}  // namespace key

// Builds a key script from pieces: key constants, and text typed as it stands.
class Keys {
 public:
  Keys() = default;
  Keys& operator<<(const std::vector<int>& codes);
  Keys& operator<<(std::string_view typed);
  Keys& operator<<(int code);
  const std::vector<int>& codes() const { return codes_; }

 private:
  std::vector<int> codes_;
};

class ScriptKeyboard : public con::Keyboard {
 public:
  ScriptKeyboard() = default;
  explicit ScriptKeyboard(const Keys& keys) { add(keys); }
  void add(const Keys& keys);
  bool key_ready() override { return !queue_.empty(); }
  int wait_key() override;  // throws ScriptEnd when the script is used up
  std::size_t left() const { return queue_.size(); }

 private:
  std::deque<int> queue_;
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
