// What each line of the settings file holds: its name, the label the screens
// show it under, and what kind of value the editor writes there.
#pragma once

#include <span>
#include <string_view>

namespace settings {

enum class Kind {
  carried,       // passed through as it stands
  words,         // one of a few words, stepped through with Enter
  number,        // typed digits
  time,          // typed HH:MM
  flag_mask,     // eight of 0xFE (no change), 1, 0 and T
  modem_string,  // a typed modem command
};

struct Setting {
  std::string_view name;   // lower-case, for people and scripts
  int line;                // 1-22 in the file
  std::string_view label;  // as the screens show it
  Kind kind;
  std::span<const std::string_view> words;  // for Kind::words: what the editor writes, blanks trimmed
};

// Every line of the file, in file order.
std::span<const Setting> catalog();

// Whether the editor could have written `value` for this setting. Trailing
// blanks are part of how values are padded and are not looked at.
bool editor_would_write(const Setting& setting, std::string_view value);

}  // namespace settings
