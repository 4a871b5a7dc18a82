/*
 * Converts code-page-437 settings bytes into text for people or into a JSON string literal, and
 * turns UTF-8 text back into such bytes. for_people and json_string map each byte on its own;
 * cp437_from_utf8 decodes one character at a time and gives up on the first one it cannot map.
 */
#include "app/cp437_text.h"

#include <cstdio>

#include "text/cp437.h"
#include "text/glyphs.h"
#include "text/utf8.h"

namespace rw {

std::string for_people(std::string_view cp437, bool utf8) {
  const text::GlyphSet set = utf8 ? text::GlyphSet::utf8 : text::GlyphSet::ascii;
  std::string out;
  for (unsigned char ch : cp437) {
    if (ch == '\n') {
      out += '\n';
    } else {
      out += text::glyph(ch, set);
    }
  }
  return out;
}

std::string json_string(std::string_view cp437) {
  std::string out = "\"";
  for (unsigned char ch : cp437) {
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (ch < 0x20 || ch == 0x7F) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", ch);
          out += escape;
        } else if (ch < 0x80) {
          out += static_cast<char>(ch);
        } else {
          // Each byte above 0x7F becomes the UTF-8 of the character code page 437 shows for it,
          // which cp437_from_utf8 maps back to the same byte.
          text::append_utf8(out, text::cp437_to_unicode[ch]);
        }
    }
  }
  return out + "\"";
}

std::optional<std::string> cp437_from_utf8(std::string_view utf8) {
  std::string bytes;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<char32_t> c = text::decode_utf8(utf8, at);
    if (!c) return std::nullopt;
    if (*c < 0x80) {
      bytes += static_cast<char>(*c);
      continue;
    }
    const int b = text::unicode_to_cp437(*c);
    // A negative result means the character has no code-page-437 byte, so the whole text is
    // refused rather than partly kept.
    if (b < 0) return std::nullopt;
    bytes += static_cast<char>(b);
  }
  return bytes;
}

}  // namespace rw
