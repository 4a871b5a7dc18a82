// What the renderer needs to know about the terminal it draws on: which
// glyphs it can show and which of the common escape-sequence dialects it
// speaks. One value per run, chosen from TERM and the locale at start-up.
#pragma once

#include "text/glyphs.h"

namespace term {

// The glyph sets of the text layer, which the terminal draws in.
using text::GlyphSet;

// How a bright foreground (palette 8-15) is asked for.
enum class Bright {
  aixterm,  // SGR 90-97
  bold,     // SGR 1 with 30-37; turning it off needs 22 or a reset
};

struct Profile {
  GlyphSet glyphs = GlyphSet::ascii;
  Bright bright = Bright::bold;
  bool sgr22 = false;       // understands SGR 22 and 27 (normal intensity, reverse off)
  bool cha = true;          // understands CHA (ESC [ n G)
  bool alt_screen = false;  // has an alternate screen (ESC [ ? 1049 h)
  bool monochrome = false;  // no colours: bold and reverse video stand in for them
  bool mouse = false;       // takes SGR mouse reports (modes 1000 and 1006)
  bool ech = false;         // understands ECH (ESC [ n X): erase n cells from the cursor
  bool el = false;          // understands EL (ESC [ K): erase to the end of the line
  bool bce = false;         // erases in the current background; otherwise in the default colours
  bool rep = false;         // understands REP (ESC [ n b): the last glyph n times more
  bool ask_rep = false;     // REP's support after a glyph outside ASCII is asked of the terminal at start-up
};

}  // namespace term
