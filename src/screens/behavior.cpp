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
    .selector = &Selections::behavior_row,
    .left = open_item(modem),
    .right = select_item(exit_save),
    .after_word = AfterWord::stay,
    .input_right = 71,
};

}  // namespace

Next behavior_screen(Session& session) { return run_field_list(screen, session); }

}  // namespace screens
