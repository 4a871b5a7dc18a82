// UTF-8: a code point written out, and read back either from a string or a
// byte at a time as the bytes arrive. Only well-formed UTF-8 is read: no
// overlong forms, no surrogates, nothing past U+10FFFF.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace text {

void append_utf8(std::string& out, char32_t c);

// One character outside ASCII, read a byte at a time. The lead byte fixes
// the length and, for the first continuation byte, the range that rules out
// overlong forms, surrogates and values past U+10FFFF.
class Utf8Reader {
 public:
  enum class Step {
    more,    // the character needs further bytes
    done,    // code() holds the character
    broken,  // the byte cannot continue the character, which is lost; the byte was not taken
  };
  // Starts a character with lead byte `b`; false for a byte no character
  // outside ASCII starts with: ASCII, a continuation byte, C0, C1, F5-FF.
  bool start(unsigned char b);
  // Takes the byte after the lead byte or the last continuation byte.
  Step next(unsigned char b);
  char32_t code() const { return code_; }

 private:
  char32_t code_ = 0;
  int more_ = 0;                            // continuation bytes still due
  unsigned char low_ = 0x80, high_ = 0xBF;  // range allowed for the next one
};

// The code point that starts at `at` (which must be inside `s`), moving `at`
// past the bytes read; nothing for a sequence that is not well formed or is
// cut short by the end of `s`.
std::optional<char32_t> decode_utf8(std::string_view s, std::size_t& at);

}  // namespace text
