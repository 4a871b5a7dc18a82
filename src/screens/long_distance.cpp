#include "screens/field_list.h"
#include "screens/screens.h"
#include "settings/record.h"

namespace screens {

namespace {

constexpr const char* time_placeholder = "\xB0\xB0\xB0\xB0\xB0";

const Row rows[] = {
    {.format = "Allow LD   :%-5.5s",
     .setting = [] { return settings::cfg.allow_long_distance.ref(); },
     .enter = swap_words,
     .swaps = yes_no},
    {.format = "Verify Only:%-5.5s",
     .setting = [] { return settings::cfg.verify_only.ref(); },
     .enter = swap_words,
     .swaps = yes_no},
    {.format = "LD Start   :%-5.5s",
     .setting = [] { return settings::cfg.long_distance_start.ref(); },
     .enter = type_token,
     .value_col = 14,
     .placeholder = time_placeholder,
     .input = {40, 45, 11},
     .width = 5,
     .extra_key = true},
    {.format = "LD End     :%-5.5s",
     .setting = [] { return settings::cfg.long_distance_end.ref(); },
     .enter = type_token,
     .value_col = 14,
     .placeholder = time_placeholder,
     .input = {40, 45, 12},
     .width = 5,
     .extra_key = true},
};

const FieldList screen{
    .box = {27, 8, 45, 13},
    .rows = rows,
    .selector = &EditorState::long_distance_row,
    .order = {Check::esc, Check::right, Check::left, Check::enter},
    .key_resets = true,
    .left = open_item(security),
    .right = open_item(modem),
};

}  // namespace

Next long_distance_screen() { return run_field_list(screen); }

}  // namespace screens
