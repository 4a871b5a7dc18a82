// What the environment says about the terminal the editor runs on: its
// family from TERM, UTF-8 from the locale, colours from TERM and NO_COLOR.
#pragma once

#include <string_view>

#include "terminal/families.h"

namespace term {

// The first family whose TERM patterns match `term`, unknown when none does.
Family family_from_term(std::string_view term);

// The family to draw for, from TERM, $TMUX and $STY (null or empty: not
// set). tmux sets $TMUX in its panes but leaves TERM as it is configured,
// screen by default, so with $TMUX set the terminal is drawn as tmux's own
// TERMs are, whatever TERM says. The one exception is TERM naming screen
// while GNU screen's $STY is set too: screen started inside tmux or tmux
// inside screen look alike then, and screen's row draws right in both.
Family family_from_environment(std::string_view term, const char* tmux, const char* sty);

// Whether the locale named by the first set of LC_ALL, LC_CTYPE and LANG
// uses UTF-8. Null or empty values count as not set.
bool utf8_locale(const char* lc_all, const char* lc_ctype, const char* lang);
// The same for this process's own environment.
bool utf8_locale();

// Whether TERM names a terminal that cannot move its cursor to a given cell
// (dumb, and the printing terminals of its kind), which no full-screen
// program can draw on.
bool lacks_cursor_addressing(std::string_view term);

// Whether to draw without colours: NO_COLOR set to anything but the empty
// string (whatever the terminal), or a TERM that names a terminal without
// colours: the video terminals of the vt100 to vt520 line, and the "-m" and
// "-mono" variants of any entry.
bool monochrome(std::string_view term, const char* no_color);

// Whether the environment names mintty as the terminal: TERM_PROGRAM (given
// here) is mintty, which mintty sets for the programs it starts, and neither
// tmux ($TMUX) nor GNU screen ($STY) stands in between, whose panes inherit
// the variable but answer for themselves (screen leaves it as it was).
bool mintty_named(const char* term_program, const char* tmux, const char* sty);

// Whether the program runs in an SSH session: SSH_CONNECTION or SSH_TTY
// (given here) set to anything but the empty string.
bool ssh_session(const char* connection, const char* tty);

}  // namespace term
