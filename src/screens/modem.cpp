#include "screens/field_list.h"
#include "screens/screens.h"

namespace screens {

namespace {

using settings::named;

// The modem strings' "|" rule and typing limit are the settings' own
// (settings::with_modem_bar, the table's width).
const Row rows[] = {{&named("modem-init")},
                    {&named("dial-prefix")},
                    {&named("dial-suffix")},
                    {&named("modem-delay")},
                    {&named("dial-attempts")}};

const FieldList screen{
    .box = {.left = 31, .top = 8, .right = 69, .bottom = 14},
    .rows = rows,
    .selector = &Selections::modem_row,
    .left = open_item(long_distance),
    .right = open_item(behavior),
    .after_word = AfterWord::to_menu,
    .input_right = 68,
};

}  // namespace

Next modem_screen(Session& session) { return run_field_list(screen, session); }

}  // namespace screens
