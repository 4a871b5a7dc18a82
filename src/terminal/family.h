// Which kind of terminal the editor runs on, from TERM and the locale, and
// what that means for drawing.
#pragma once

#include <string_view>

#include "terminal/key_decoder.h"
#include "terminal/profile.h"

namespace term {

// xterm and its kin (tmux, VTE, rxvt, PuTTY, ...), the Linux console, GNU
// screen, BBS terminals that speak code page 437, or anything else.
Family family_from_term(std::string_view term);

// Whether the locale named by the first set of LC_ALL, LC_CTYPE and LANG
// uses UTF-8. Null or empty values count as not set.
bool utf8_locale(const char* lc_all, const char* lc_ctype, const char* lang);

Profile profile_for(Family family, bool utf8);

// Whether to draw without colours: NO_COLOR set to anything but the empty
// string (whatever the terminal), or a TERM that names a terminal without
// colours: the video terminals of the vt100 to vt520 line, and the "-m" and
// "-mono" variants of any entry.
bool monochrome(std::string_view term, const char* no_color);

}  // namespace term
