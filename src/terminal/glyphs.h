// The bytes that put one code-page-437 cell byte on the screen, per glyph
// set. Whatever the cell holds, the result is never a control code: a
// settings value full of escape bytes cannot drive the terminal.
#pragma once

#include <string_view>

#include "terminal/profile.h"

namespace term {

// Always one screen column wide and never empty.
std::string_view glyph(unsigned char ch, GlyphSet set);

}  // namespace term
