// One value of the record as the screens, the file code and the commands
// change it. Every writer goes through assign(), which cuts to the line's
// capacity, so no value ever runs past what its line may hold.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace settings {

class TextRef {
 public:
  TextRef(std::string& value, std::size_t limit) : value_(&value), limit_(limit) {}

  std::string_view view() const { return *value_; }
  // Longest value the line can hold.
  std::size_t limit() const { return limit_; }

  // Replaces the whole value; bytes past limit() are cut off. A NUL inside
  // the text ends the value there, as it would in the file.
  void assign(std::string_view text) {
    std::size_t n = text.size() < limit_ ? text.size() : limit_;
    if (const void* nul = std::memchr(text.data(), 0, n)) {
      n = static_cast<std::size_t>(static_cast<const char*>(nul) - text.data());
    }
    value_->assign(text.data(), n);
  }

 private:
  std::string* value_;
  std::size_t limit_;
};

}  // namespace settings
