// What a terminal can do beyond moving its cursor and writing in colour: the
// escape sequences it understands and the modes it has. Each family's row
// gives them (families.cpp) and the profile the renderer draws with carries
// them; every field is required, so a row that leaves one out does not
// compile.
#pragma once

#include "terminal/required.h"

namespace term {

// How a bright foreground (palette 8-15) is asked for.
enum class Bright {
  aixterm,  // SGR 90-97
  bold,     // SGR 1 with 30-37; turning it off needs 22 or a reset
};

// Whether a terminal repeats the last glyph with REP (ESC [ n b).
enum class RepeatSupport {
  none,   // not known to
  known,  // it does, after any glyph it shows: it said so when asked
  ask,    // some terminals of its family do and some do not: each is asked at start-up
};

struct Caps {
  Required<Bright> bright;
  Required<bool> sgr22;       // understands SGR 22 and 27 (normal intensity, reverse off)
  Required<bool> cha;         // understands CHA (ESC [ n G)
  Required<bool> alt_screen;  // has an alternate screen (ESC [ ? 1049 h): entered at start, left at the end
  Required<bool> mouse;       // reports clicks and the wheel as SGR mouse reports (modes 1000 and 1006)
  Required<bool> ech;         // understands ECH (ESC [ n X): erase n cells from the cursor
  Required<bool> el;          // understands EL (ESC [ K): erase to the end of the line
  Required<bool> bce;         // erases in the current background colour, not the default one
  Required<RepeatSupport> rep;
};

}  // namespace term
