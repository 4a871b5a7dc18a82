/*
 * The Long Distance screen: a field list of four settings in a fixed box, with Left opening
 * Security and Right opening Modem.
 */
#include "screens/field_list.h"
#include "screens/screens.h"

namespace screens {

namespace {

using settings::named;

const Row rows[] = {{&named("allow-ld")}, {&named("verify-only")}, {&named("ld-start")}, {&named("ld-end")}};

// After a typed word this screen stays open, unlike Modem's to_menu.
const FieldList screen{
    .box = {.left = 27, .top = 8, .right = 45, .bottom = 13},
    .rows = rows,
    .selector = &Selections::long_distance_row,
    .left = open_item(security),
    .right = open_item(modem),
    .after_word = AfterWord::stay,
    .input_right = 45,
};

}  // namespace

Next long_distance_screen(Session& session) { return run_field_list(screen, session); }

}  // namespace screens
