/*
 * Maps a value typed on the command line to the code-page-437 bytes one setting stores. Outside a
 * UTF-8 locale, stood_for lists, for each ASCII character, the bytes the setting may hold that
 * for_people displays as that character; typed_value then swaps each ASCII character the setting
 * never holds for its single such byte.
 */
#include "app/typed_value.h"

#include <array>

#include "app/cp437_text.h"

namespace rw {

namespace {

constexpr std::size_t ascii_size = 0x80;

// For each ASCII character, the bytes `s` may hold that for_people shows as
// that character in ASCII, itself aside.
std::array<std::string, ascii_size> stood_for(const settings::Setting& s) {
  std::array<std::string, ascii_size> bytes;
  for (int b = 0; b < 0x100; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    if (!settings::may_hold(s, byte)) continue;
    const std::string shown = for_people(std::string(1, static_cast<char>(byte)), false);
    const auto stand_in = static_cast<unsigned char>(shown.front());
    if (shown.size() == 1 && stand_in != byte && stand_in < ascii_size) bytes[stand_in] += static_cast<char>(byte);
  }
  return bytes;
}

}  // namespace

std::optional<std::string> typed_value(const settings::Setting& s, std::string_view typed, bool utf8) {
  std::optional<std::string> bytes = cp437_from_utf8(typed);
  if (!bytes || utf8) return bytes;
  const std::array<std::string, ascii_size> behind = stood_for(s);
  for (char& ch : *bytes) {
    const auto c = static_cast<unsigned char>(ch);
    // Two or more bytes behind one character leave it ambiguous, so it stays as typed.
    if (c < ascii_size && !settings::may_hold(s, c) && behind[c].size() == 1) ch = behind[c].front();
  }
  return bytes;
}

}  // namespace rw
