/*
 * Encodes a code point as UTF-8 and decodes well-formed UTF-8, either from a string through
 * decode_utf8 or byte by byte through Utf8Reader, which decode_utf8 drives after a shortcut for
 * ASCII.
 */
#include "text/utf8.h"

namespace text {

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool Utf8Reader::start(unsigned char b) {
  // Filled into a copy, so a refused lead byte leaves the reader as it was.
  Utf8Reader r;
  if (b >= 0xC2 && b <= 0xDF) {
    r.code_ = b & 0x1Fu;
    r.more_ = 1;
  } else if (b >= 0xE0 && b <= 0xEF) {
    r.code_ = b & 0x0Fu;
    r.more_ = 2;
    if (b == 0xE0) r.low_ = 0xA0;  // below: overlong
    if (b == 0xED) r.high_ = 0x9F;  // above: surrogates
  } else if (b >= 0xF0 && b <= 0xF4) {
    r.code_ = b & 0x07u;
    r.more_ = 3;
    if (b == 0xF0) r.low_ = 0x90;  // below: overlong
    if (b == 0xF4) r.high_ = 0x8F;  // above: past U+10FFFF
  } else {
    return false;
  }
  *this = r;
  return true;
}

Utf8Reader::Step Utf8Reader::next(unsigned char b) {
  if (more_ == 0 || b < low_ || b > high_) return Step::broken;
  code_ = (code_ << 6) | (b & 0x3Fu);
  // Only the first continuation byte has a narrowed range; every later one may be any of
  // 0x80-0xBF.
  low_ = 0x80;
  high_ = 0xBF;
  return --more_ > 0 ? Step::more : Step::done;
}

std::optional<char32_t> decode_utf8(std::string_view s, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(s[at++]);
  if (lead < 0x80) return lead;
  Utf8Reader reader;
  if (!reader.start(lead)) return std::nullopt;
  while (at < s.size()) {
    switch (reader.next(static_cast<unsigned char>(s[at]))) {
      case Utf8Reader::Step::broken:
        // `at` is left on the byte that broke the character.
        return std::nullopt;
      case Utf8Reader::Step::done:
        ++at;
        return reader.code();
      case Utf8Reader::Step::more:
        ++at;
        break;
    }
  }
  // The input ended mid-character; `at` is past the bytes taken.
  return std::nullopt;
}

}  // namespace text
