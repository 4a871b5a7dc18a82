// Code page 437, the character set of the editor's screen and of the bytes it
// keeps in the settings, against Unicode.
#pragma once

namespace text {

// The glyph each byte shows on a PC screen. 0x01-0x1F and 0x7F are the
// pictographs (smileys, arrows, the house), not controls; 0x00 is shown as a
// blank.
extern const char32_t cp437_to_unicode[256];

// The byte whose glyph is `c`, or -1 when code page 437 has none. A blank
// gives 0x20, never 0x00.
int unicode_to_cp437(char32_t c);

}  // namespace text
