#include <optional>
#include <string>

#include "console/console.h"
#include "screens/field_list.h"
#include "screens/screens.h"
#include "settings/record.h"

namespace screens {

namespace {

// The add-on needs a "|" in each modem string, so one is appended when the
// operator typed none. Typing stops at 24 characters, which with the "|"
// fills the value's 25: it is also what the 24-cell placeholder shows, and
// the echo never reaches the last column of the input window (writing there
// would scroll the one-row window away).
constexpr std::size_t longest_typed = 24;

void type_modem_string(const FieldList& screen, const Row& row, int box_row, int& key) {
  open_input(row, box_row);
  // Esc keeps the old value as it was, "|" or not.
  if (std::optional<std::string> typed = con::gets(longest_typed)) {
    if (typed->find('|') == std::string::npos) *typed += '|';
    row.setting().assign(*typed);
  }
  close_input(screen);
  key = 0;
}

constexpr const char* string_placeholder =
    "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0";

const Row rows[] = {
    {.format = "Modem Init :%-25.25s",
     .setting = [] { return settings::cfg.modem_init.ref(); },
     .enter = type_modem_string,
     .value_col = 14,
     .placeholder = string_placeholder,
     .input = {44, 68, 9}},
    {.format = "Dial Prefix:%-25.25s",
     .setting = [] { return settings::cfg.dial_prefix.ref(); },
     .enter = type_modem_string,
     .value_col = 14,
     .placeholder = string_placeholder,
     .input = {44, 68, 10}},
    {.format = "Dial Suffix:%-25.25s",
     .setting = [] { return settings::cfg.dial_suffix.ref(); },
     .enter = type_modem_string,
     .value_col = 14,
     .placeholder = string_placeholder,
     .input = {44, 68, 11}},
    {.format = "Modem Delay:%-25.25s",
     .setting = [] { return settings::cfg.modem_delay.ref(); },
     .enter = type_token,
     .value_col = 14,
     .placeholder = "\xB0\xB0\xB0",
     .input = {44, 68, 12},
     .width = 3},
    {.format = "Dial Attempts:%-23.23s",
     .setting = [] { return settings::cfg.dial_attempts.ref(); },
     .enter = type_token,
     .value_col = 16,
     .placeholder = "\xB0",
     .input = {46, 68, 13},
     .width = 1},
};

const FieldList screen{
    .box = {31, 8, 69, 14},
    .rows = rows,
    .selector = &EditorState::modem_row,
    .order = {Check::esc, Check::right, Check::left, Check::enter},
    .key_resets = false,
    .left = open_item(long_distance),
    .right = open_item(behavior),
};

}  // namespace

Next modem_screen() { return run_field_list(screen); }

}  // namespace screens
