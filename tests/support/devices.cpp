/*
 * Builds key scripts for tests and plays them back as keyboard input. Keys keeps integer codes in
 * one list and mouse events in another. Each mouse event also adds con::keys::mouse to the codes,
 * so the reader that meets that code calls take_mouse to get the event. ScriptKeyboard copies
 * these into queues and hands out codes one at a time.
 */
#include "support/devices.h"

namespace rwtest {

Keys& Keys::operator<<(const std::vector<int>& codes) {
  codes_.insert(codes_.end(), codes.begin(), codes.end());
  return *this;
}

Keys& Keys::operator<<(std::string_view typed) {
  // Each character goes through unsigned char, so bytes above 0x7F become codes 128 to 255 rather
  // than negative numbers.
  for (unsigned char c : typed) codes_.push_back(c);
  return *this;
}

Keys& Keys::operator<<(int code) {
  codes_.push_back(code);
  return *this;
}

Keys& Keys::operator<<(const con::MouseEvent& event) {
  codes_.push_back(con::keys::mouse);
  mice_.push_back(event);
  return *this;
}

Keys& Keys::operator<<(const Keys& more) {
  codes_.insert(codes_.end(), more.codes_.begin(), more.codes_.end());
  mice_.insert(mice_.end(), more.mice_.begin(), more.mice_.end());
  return *this;
}

void ScriptKeyboard::add(const Keys& keys) {
  queue_.insert(queue_.end(), keys.codes().begin(), keys.codes().end());
  mice_.insert(mice_.end(), keys.mice().begin(), keys.mice().end());
}

con::MouseEvent ScriptKeyboard::take_mouse() {
  // Events come out in the order they were added, one for each keys::mouse code read from the
  // queue.
  const con::MouseEvent event = mice_.front();
  mice_.pop_front();
  return event;
}

int ScriptKeyboard::wait_key() {
  // Throwing ScriptEnd stops a program that asks for more keys than the test scripted, so it does
  // not wait forever.
  if (queue_.empty()) throw ScriptEnd();
  int k = queue_.front();
  queue_.pop_front();
  return k;
}

}  // namespace rwtest
