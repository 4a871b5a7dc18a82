// Settings values (code-page-437 bytes) as people and programs read them,
// and command-line text as the settings hold it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rw {

// For a terminal or a pager: each byte as its glyph in UTF-8, or as an ASCII
// stand-in when `utf8` is false; never a control code. Line ends are kept.
std::string for_people(std::string_view cp437, bool utf8);

// A JSON string, quotes included, that holds the bytes exactly: ASCII as it
// is (control characters escaped), the bytes above 0x7F as the characters
// code page 437 shows for them. Decoding it as code page 437 gives the bytes
// back.
std::string json_string(std::string_view cp437);

// UTF-8 text as code-page-437 bytes; nothing when it is not UTF-8 or holds a
// character that code page 437 does not have.
std::optional<std::string> cp437_from_utf8(std::string_view utf8);

}  // namespace rw
