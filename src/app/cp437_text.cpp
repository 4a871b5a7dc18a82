#include "app/cp437_text.h"

#include <cstdio>

#include "terminal/cp437.h"
#include "terminal/glyphs.h"
#include "terminal/utf8.h"

namespace rw {

std::string for_people(std::string_view cp437, bool utf8) {
  const term::GlyphSet set = utf8 ? term::GlyphSet::utf8 : term::GlyphSet::ascii;
  std::string text;
  for (unsigned char ch : cp437) {
    if (ch == '\n') {
      text += '\n';
    } else {
      text += term::glyph(ch, set);
    }
  }
  return text;
}

std::string json_string(std::string_view cp437) {
  std::string text = "\"";
  for (unsigned char ch : cp437) {
    switch (ch) {
      case '"': text += "\\\""; break;
      case '\\': text += "\\\\"; break;
      case '\b': text += "\\b"; break;
      case '\f': text += "\\f"; break;
      case '\n': text += "\\n"; break;
      case '\r': text += "\\r"; break;
      case '\t': text += "\\t"; break;
      default:
        if (ch < 0x20 || ch == 0x7F) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", ch);
          text += escape;
        } else if (ch < 0x80) {
          text += static_cast<char>(ch);
        } else {
          term::append_utf8(text, term::cp437_to_unicode[ch]);
        }
    }
  }
  return text + "\"";
}

std::optional<char32_t> next_code_point(std::string_view s, std::size_t& at) {
  const unsigned char lead = static_cast<unsigned char>(s[at++]);
  if (lead < 0x80) return lead;
  std::size_t more = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : 0;
  if (more == 0 || lead >= 0xF5) return std::nullopt;
  char32_t c = lead & (0x3F >> more);
  for (; more > 0; --more) {
    if (at >= s.size() || (static_cast<unsigned char>(s[at]) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (static_cast<unsigned char>(s[at++]) & 0x3F);
  }
  const bool overlong = (lead >= 0xE0 && lead < 0xF0 && c < 0x800) || (lead >= 0xF0 && c < 0x10000);
  if (overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return std::nullopt;
  return c;
}

std::optional<std::string> cp437_from_utf8(std::string_view utf8) {
  std::string bytes;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<char32_t> c = next_code_point(utf8, at);
    if (!c) return std::nullopt;
    if (*c < 0x80) {
      bytes += static_cast<char>(*c);
      continue;
    }
    const int b = term::unicode_to_cp437(*c);
    if (b < 0) return std::nullopt;
    bytes += static_cast<char>(b);
  }
  return bytes;
}

}  // namespace rw
