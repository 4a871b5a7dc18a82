// The one table of the settings file: for every line its name, the label the
// screens show it under, how much it holds, its default, its kind and the
// values the editor writes there. The screens, the
// file code, the command line and the help line all read their rules here.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "settings/text.h"

namespace settings {

class Record;

enum class Kind {
  carried,       // passed through as it stands; not a setting
  words,         // one of a few words, stepped through with Enter
  number,        // a typed word that should be digits
  time,          // a typed word that should be HH:MM, 00:00 to 23:59
  flag_mask,     // eight of the flag-mask characters
  modem_string,  // a typed line that ends up holding a "|"
};

// A word of a Kind::words setting: as people type and read it, and exactly
// as the editor writes it (padded with the blanks it has always had).
struct Word {
  std::string_view word;
  std::string_view written;
};

struct Setting {
  std::string_view name;   // lower case, for people and scripts
  int line;                // 1-22 in the file
  std::string_view label;  // as the screens show it
  std::size_t capacity;    // the longest value the line holds; longer ones are cut
  Kind kind;
  std::string_view default_value;  // exactly as the editor writes it
  std::string_view plain;          // the label in plain words
  std::span<const Word> words = {};  // Kind::words, in the order Enter steps through them
  std::size_t width = 0;             // typed kinds: the most characters the editor takes

  // The setting's value in `r`, to change.
  TextRef value(Record& r) const;
};

// The flag-mask characters, in the order Space steps through them, and what
// each tells the add-on to do with its flag.
struct MaskCharacter {
  char ch;
  std::string_view meaning;
};
inline constexpr MaskCharacter mask_characters[] = {
    {'\xFE', "No Change"}, {'1', "ON"}, {'0', "OFF"}, {'T', "Toggle"}};
inline constexpr std::size_t mask_length = 8;
// Typed on keyboards without the square for its first character.
inline constexpr char mask_no_change_stand_in = '-';

inline constexpr Word yes_no[] = {{"Yes", "Yes"}, {"No", "No "}};
inline constexpr Word languages[] = {{"English", "English "}, {"Francais", "Francais"}, {"ASK", "ASK     "}};
inline constexpr Word user_files[] = {{"USERS.BBS", "USERS.BBS"}, {"Internal", "Internal "}};

// Eight "no change" positions (byte 0xFE) and two blanks.
inline constexpr std::string_view flag_default = "\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE  ";

// In the order of the screens; `line` gives the order of the file. A new
// setting is a row here and a row on its screen.
inline constexpr Setting table[] = {
    {"max-sec", 6, "Max Sec", 6, Kind::number, "10    ", "Maximum security level", {}, 5},
    {"ver-sec", 7, "Ver Sec", 6, Kind::number, "60    ", "Verify security level", {}, 5},
    {"flag-a", 8, "Flag A", 10, Kind::flag_mask, flag_default, "Flag mask A"},
    {"flag-b", 9, "Flag B", 10, Kind::flag_mask, flag_default, "Flag mask B"},
    {"flag-c", 10, "Flag C", 10, Kind::flag_mask, flag_default, "Flag mask C"},
    {"flag-d", 11, "Flag D", 10, Kind::flag_mask, flag_default, "Flag mask D"},
    {"allow-ld", 12, "Allow LD", 3, Kind::words, "No ", "Allow long distance", yes_no},
    {"verify-only", 13, "Verify Only", 3, Kind::words, "Yes", "Verify only", yes_no},
    {"ld-start", 14, "LD Start", 7, Kind::time, "00:00  ", "Start of long distance", {}, 5},
    {"ld-end", 15, "LD End", 7, Kind::time, "00:00  ", "End of long distance", {}, 5},
    // Typing stops one short of the capacity, so that the "|" always fits.
    {"modem-init", 3, "Modem Init", 25, Kind::modem_string, "ATZ                      ", "Modem init string", {}, 24},
    {"dial-prefix", 4, "Dial Prefix", 25, Kind::modem_string, "ATDP                     ", "Dial prefix", {}, 24},
    {"dial-suffix", 5, "Dial Suffix", 25, Kind::modem_string, ",                        ", "Dial suffix", {}, 24},
    {"modem-delay", 17, "Modem Delay", 3, Kind::number, "120", "Modem delay", {}, 3},
    {"dial-attempts", 18, "Dial Attempts", 1, Kind::number, "3", "Dial attempts", {}, 1},
    {"logoff-fail", 19, "Logoff Fail", 3, Kind::words, "Yes", "Log off on fail", yes_no},
    {"allow-dupes", 20, "Allow Dupes", 3, Kind::words, "Yes", "Allow duplicates", yes_no},
    {"language", 22, "Language", 9, Kind::words, "English  ", "Language", languages},
    {"message-brd", 16, "Message Brd", 3, Kind::number, "200", "Message board", {}, 3},
    {"dupe-checks", 21, "Dupe Checks", 9, Kind::words, "USERS.BBS", "Duplicate check", user_files},
    {"carried-1", 1, "", 59, Kind::carried, "", "First carried line"},
    {"carried-2", 2, "", 35, Kind::carried, "", "Second carried line"},
};

// The file holds one line for each row of the table.
inline constexpr int file_line_count = static_cast<int>(std::size(table));

// The setting named `name`, found while compiling: a name that is not in the
// table does not compile.
consteval const Setting& named(std::string_view name) {
  for (const Setting& s : table) {
    if (s.name == name && s.kind != Kind::carried) return s;
  }
  throw "no setting of that name";
}

// Every line of the file, in file order.
const std::array<const Setting*, file_line_count>& by_line();

// The setting named `name` (the carried lines have none), or null.
const Setting* find(std::string_view name);

// The value without the blanks that pad it on the right.
std::string_view trim_right(std::string_view value);

// The index in `s.words` of the word the value holds, trailing blanks aside;
// nothing when it holds none of them.
std::optional<std::size_t> word_index(const Setting& s, std::string_view value);

// The index in `s.words` of the word the value holds in any case, blanks
// around it aside ("yes" is Yes), as set takes it; nothing when it holds none.
std::optional<std::size_t> word_in_any_case(const Setting& s, std::string_view value);

// The mask character a typed one stands for: the character itself, T for t,
// the square for its stand-in; nothing for any other.
std::optional<char> mask_character_typed(char typed);

// Whether the editor could have written `value` for this setting. Trailing
// blanks are part of how values are padded and are not looked at.
bool editor_would_write(const Setting& s, std::string_view value);

// Whether a value the editor writes for `s` may hold `byte`: the blank that
// pads values, a letter of one of its words, a digit, a time's colon, a mask
// character, any but a control character in a modem string.
bool may_hold(const Setting& s, unsigned char byte);

// What the setting takes, to follow "is not": "one of Yes, No", "a number",
// "a time from 00:00 to 23:59", "eight of \xFE 1 0 T".
std::string not_allowed_text(const Setting& s);

// What the setting takes, for people: "Yes or No", "up to 5 digits", "up to
// 24 characters + |"...
std::string takes_text(const Setting& s);

// The default as people read it: its blanks trimmed, "empty" for nothing.
std::string shown_default(const Setting& s);

// The setting in one line: the label in plain words, what it takes and its
// default, as "Allow long distance: Yes or No; default No".
std::string describe(const Setting& s);

// A modem string as the editor stores what was typed: with a "|" added at
// the end when the typed text holds none.
std::string with_modem_bar(std::string typed);

// What `set NAME=VALUE` stores: the value, in code page 437, checked against
// the setting's kind and brought to the form the editor writes. A value that
// breaks only a convention the label shows (a number, a time) is taken when
// `force`; any other fault is refused.
struct Checked {
  std::optional<std::string> stored;  // empty when refused
  std::string why;                    // when refused, after the value: "is not a number"
  bool forcible = false;              // refused only for a convention
};
Checked check_for_set(const Setting& s, std::string_view value, bool force);

}  // namespace settings
