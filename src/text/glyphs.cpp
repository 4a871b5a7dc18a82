#include "text/glyphs.h"

#include <array>
#include <string>

#include "text/cp437.h"
#include "text/utf8.h"

namespace text {
namespace {

// ASCII stand-ins, indexed by the code-page-437 byte: pictographs, then the
// printable range as it stands, then letters without accents, box drawing
// as + - | =, shades and blocks as . : #.
constexpr std::string_view ascii_low = "@@****ooooMFdd*><|!PS_|^v><L-^v";
constexpr std::string_view ascii_high =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--24!<>"
    ".:#|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++++#####"
    "aBGpSsutFTOd8fen"
    "=+><()/~o..vn2# ";
// ascii_low covers 0x01-0x1F (31 bytes) and ascii_high 0x80-0xFF (128), so ascii_for's indexing
// stays in range.
static_assert(ascii_low.size() == 31 && ascii_high.size() == 128);


char ascii_for(unsigned char ch) {
  if (ch == 0) return ' ';
  // Byte 0x01 reads ascii_low[0] and byte 0x1F reads ascii_low[30].
  if (ch < 0x20) return ascii_low[ch - 1];
  if (ch == 0x7F) return '^';
  if (ch < 0x80) return static_cast<char>(ch);
  return ascii_high[ch - 0x80];
}

using Table = std::array<std::string, 256>;

Table build(GlyphSet set) {
  Table t;
  for (int i = 0; i < 256; ++i) {
    const auto ch = static_cast<unsigned char>(i);
    const bool control = ch < 0x20 || ch == 0x7F;
    switch (set) {
      case GlyphSet::ascii:
        t[i] = std::string(1, ascii_for(ch));
        break;
      case GlyphSet::cp437:
        t[i] = control ? std::string(1, ascii_for(ch)) : std::string(1, static_cast<char>(ch));
        break;
      case GlyphSet::utf8:
        append_utf8(t[i], ch == 0 ? U' ' : cp437_to_unicode[ch]);
        break;
    }
  }
  return t;
}

}  // namespace

std::string_view glyph(unsigned char ch, GlyphSet set) {
  // Function-local statics: each table is built on the first call and kept for later ones.
  static const Table ascii = build(GlyphSet::ascii);
  static const Table cp437 = build(GlyphSet::cp437);
  static const Table utf = build(GlyphSet::utf8);
  switch (set) {
    case GlyphSet::cp437: return cp437[ch];
    case GlyphSet::utf8: return utf[ch];
    case GlyphSet::ascii: break;
  }
  return ascii[ch];
}

}  // namespace text
