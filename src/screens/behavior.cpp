#include "screens/field_list.h"
#include "screens/screens.h"
#include "settings/record.h"

namespace screens {

namespace {

constexpr Swap languages[] = {{"English", "Francais"}, {"Francais", "ASK     "}, {"ASK", "English "}};
constexpr Swap user_file[] = {{"USERS.BBS", "Internal "}, {"Internal", "USERS.BBS"}};

const Row rows[] = {
    {.format = "Logoff Fail:%-9.9s",
     .setting = [] { return settings::cfg.logoff_on_fail.ref(); },
     .enter = swap_words,
     .swaps = yes_no},
    {.format = "Allow Dupes:%-9.9s",
     .setting = [] { return settings::cfg.allow_dupes.ref(); },
     .enter = swap_words,
     .swaps = yes_no},
    {.format = "Language   :%-9.9s",
     .setting = [] { return settings::cfg.language.ref(); },
     .enter = swap_words,
     .swaps = languages},
    {.format = "Message Brd:%-9.9s",
     .setting = [] { return settings::cfg.message_board.ref(); },
     .enter = type_token,
     .value_col = 14,
     .placeholder = "\xB0\xB0\xB0",
     .input = {63, 71, 12},
     .width = 3,
     .extra_key = true},
    {.format = "Dupe Checks:%-9.9s",
     .setting = [] { return settings::cfg.dupe_checks.ref(); },
     .enter = swap_words,
     .swaps = user_file},
};

// Right is the end of the chain: it only moves the bar to EXIT/Save, so that
// walking right never saves by itself.
const FieldList screen{
    .box = {50, 8, 72, 14},
    .rows = rows,
    .selector = &EditorState::behavior_row,
    .order = {Check::esc, Check::right, Check::left, Check::enter},
    .key_resets = true,
    .left = open_item(modem),
    .right = select_item(exit_save),
};

}  // namespace

Next behavior_screen() { return run_field_list(screen); }

}  // namespace screens
