// What the renderer needs to know about the terminal it draws on: which
// glyphs it can show and which of the common escape-sequence dialects it
// speaks; and what the environment says of the program behind it. One value
// per run, chosen from TERM, the locale and the environment at start-up.
#pragma once

#include "terminal/caps.h"
#include "text/glyphs.h"

namespace term {

// The glyph sets of the text layer, which the terminal draws in.
using text::GlyphSet;

struct Profile {
  GlyphSet glyphs = GlyphSet::ascii;
  // The family's abilities; once the terminal has been asked whether it
  // repeats (at start-up), rep is no longer `ask`.
  Caps caps;
  bool monochrome = false;  // no colours: bold and reverse video stand in for them
  bool mintty = false;      // the environment names mintty (mintty_named)
};

}  // namespace term
