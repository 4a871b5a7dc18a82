// Fixed-capacity text values: NUL-terminated code-page-437 bytes in a buffer
// whose size never changes. Every writer goes through assign(), which cuts to
// capacity - 1 bytes, so no value can ever run past its buffer.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace settings {

// A view of one fixed-capacity buffer; what the screens and the file code hold.
class TextRef {
 public:
  TextRef(char* buf, std::size_t cap) : buf_(buf), cap_(cap) {}

  const char* c_str() const { return buf_; }
  std::string_view view() const { return {buf_, std::strlen(buf_)}; }
  // Bytes the buffer holds, terminator included.
  std::size_t capacity() const { return cap_; }
  // Longest value the buffer can hold.
  std::size_t limit() const { return cap_ - 1; }

  // Replaces the whole value; bytes past limit() are cut off. A NUL inside
  // the text ends the value there, as it would in the file.
  void assign(std::string_view text) {
    std::size_t n = text.size() < limit() ? text.size() : limit();
    const void* nul = std::memchr(text.data(), 0, n);
    if (nul) n = static_cast<std::size_t>(static_cast<const char*>(nul) - text.data());
    std::memmove(buf_, text.data(), n);
    buf_[n] = '\0';
  }
  bool contains(std::string_view word) const { return view().find(word) != std::string_view::npos; }

 private:
  char* buf_;
  std::size_t cap_;
};

template <std::size_t Cap>
class Text {
  static_assert(Cap >= 1, "a text value needs room for its terminator");

 public:
  Text() = default;
  explicit Text(std::string_view text) { ref().assign(text); }

  TextRef ref() { return TextRef(buf_, Cap); }
  const char* c_str() const { return buf_; }
  std::string_view view() const { return {buf_, std::strlen(buf_)}; }
  void assign(std::string_view text) { ref().assign(text); }

 private:
  char buf_[Cap] = {};
};

}  // namespace settings
