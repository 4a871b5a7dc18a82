#include "app/message_text.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "app/cp437_text.h"
#include "text/utf8.h"

namespace rw {

namespace {

std::string hex_escape(unsigned char byte) {
  char text[5];
  std::snprintf(text, sizeof text, "\\x%02x", byte);
  return text;
}

// How a message writes a control byte or the backslash; nothing for any
// other byte.
std::optional<std::string> escape(unsigned char byte) {
  switch (byte) {
    case '\a': return "\\a";
    case '\b': return "\\b";
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\v': return "\\v";
    case '\f': return "\\f";
    case '\r': return "\\r";
    case 0x1B: return "\\e";
    case '\\': return "\\\\";
    default: break;
  }
  if (byte < 0x20 || byte == 0x7F) return hex_escape(byte);
  return std::nullopt;
}

// The message text, built from one piece for each character of the text
// given, up to the number shown.
class Shown {
 public:
  Shown(bool utf8, std::size_t most) : utf8_(utf8), most_(most) {}

  // False, and the text marked as cut, once no more pieces are shown.
  bool add(std::string_view piece) {
    if (count_ == most_) {
      text_ += utf8_ ? "\u2026" : "...";
      return false;
    }
    text_ += piece;
    ++count_;
    return true;
  }

  std::string text() && { return std::move(text_); }

 private:
  bool utf8_;
  std::size_t most_;
  std::size_t count_ = 0;
  std::string text_;
};

// C1 control characters, U+0080 to U+009F, act on terminals as the 7-bit
// escape sequences do.
constexpr char32_t first_printable_above_ascii = 0xA0;

}  // namespace

std::string message_text(std::string_view text, bool utf8, std::size_t shown) {
  Shown message(utf8, shown);
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    std::string piece;
    if (const std::optional<std::string> escaped = escape(byte)) {
      piece = *escaped;
      ++at;
    } else if (byte < 0x80) {
      piece = static_cast<char>(byte);
      ++at;
    } else {
      std::size_t end = at;
      const std::optional<char32_t> c = utf8 ? text::decode_utf8(text, end) : std::nullopt;
      if (c && *c >= first_printable_above_ascii) {
        piece = text.substr(at, end - at);
        at = end;
      } else {
        piece = hex_escape(byte);
        ++at;
      }
    }
    if (!message.add(piece)) break;
  }
  return std::move(message).text();
}

std::string message_cp437(std::string_view cp437, bool utf8, std::size_t shown) {
  Shown message(utf8, shown);
  for (std::size_t at = 0; at < cp437.size(); ++at) {
    const std::optional<std::string> escaped = escape(static_cast<unsigned char>(cp437[at]));
    if (!message.add(escaped ? *escaped : for_people(cp437.substr(at, 1), utf8))) break;
  }
  return std::move(message).text();
}

}  // namespace rw
