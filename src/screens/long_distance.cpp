#include "screens/field_list.h"
#include "screens/screens.h"

namespace screens {

namespace {

using settings::named;

const Row rows[] = {{&named("allow-ld")}, {&named("verify-only")}, {&named("ld-start")}, {&named("ld-end")}};

const FieldList screen{
    .box = {.left = 27, .top = 8, .right = 45, .bottom = 13},
    .rows = rows,
    .selector = &EditorState::long_distance_row,
    .order = {Check::esc, Check::right, Check::left, Check::enter},
    .key_resets = true,
    .left = open_item(security),
    .right = open_item(modem),
    .input_right = 45,
    .extra_key = true,
};

}  // namespace

Next long_distance_screen() { return run_field_list(screen); }

}  // namespace screens
