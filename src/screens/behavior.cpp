#include "screens/field_list.h"
#include "screens/screens.h"

namespace screens {

namespace {

using settings::named;

const Row rows[] = {{&named("logoff-fail")},
                    {&named("allow-dupes")},
                    {&named("language")},
                    {&named("message-brd")},
                    {&named("dupe-checks")}};

// Right is the end of the chain: it only moves the bar to EXIT/Save, so that
// walking right never saves by itself.
const FieldList screen{
    .box = {.left = 50, .top = 8, .right = 72, .bottom = 14},
    .rows = rows,
    .selector = &EditorState::behavior_row,
    .order = {Check::esc, Check::right, Check::left, Check::enter},
    .key_resets = true,
    .left = open_item(modem),
    .right = select_item(exit_save),
    .input_right = 71,
    .extra_key = true,
};

}  // namespace

Next behavior_screen() { return run_field_list(screen); }

}  // namespace screens
