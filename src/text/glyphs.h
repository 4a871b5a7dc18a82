// The bytes that put one code-page-437 byte on a screen, per glyph set.
// Whatever the byte, the result is never a control code: a settings value
// full of escape bytes cannot drive a terminal.
#pragma once

#include <string_view>

namespace text {

// How a code-page-437 byte reaches the screen.
enum class GlyphSet {
  cp437,  // the byte itself (BBS terminals); control bytes get stand-ins
  utf8,   // the byte's glyph encoded in UTF-8
  ascii,  // a printable ASCII stand-in
};

// Always one screen column wide and never empty.
std::string_view glyph(unsigned char ch, GlyphSet set);

}  // namespace text
