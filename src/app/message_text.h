// Text from outside the program inside a message on standard output or
// standard error: an argument, a file name, a settings value, the reason the
// system gives. Nothing in it may drive the terminal the message is read on,
// and a long value must not bury the message.
#pragma once

#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

namespace rw {

// How much of a text a message shows, in characters of the text; what stands
// beyond is left out, and "…" ("..." in ASCII) says so.
// A value, a setting's name or any other argument: a screen line's worth.
inline constexpr std::size_t value_shown = 80;
// A file name: whole, whenever the system could take it.
inline constexpr std::size_t file_name_shown = PATH_MAX;
// A sentence that quotes such text (the reason a save failed, a finding):
// whole; what it quotes is bounded already.
inline constexpr std::size_t sentence_shown = std::string_view::npos;

// Text in the locale's encoding, UTF-8 when `utf8`, else ASCII. The control
// characters and the backslash are escaped as in C: \a \b \t \n \v \f \r,
// \e for Esc, \\, and \xNN for the other control bytes. So is, as \xNN, every
// other byte that is not a character of that encoding (any byte above 0x7F
// when it is ASCII), and each byte of a C1 control character in UTF-8.
std::string message_text(std::string_view text, bool utf8, std::size_t shown);

// Code-page-437 text from the settings file: control bytes and the backslash
// escaped as above, every other byte as for_people shows it.
std::string message_cp437(std::string_view cp437, bool utf8, std::size_t shown);

}  // namespace rw
