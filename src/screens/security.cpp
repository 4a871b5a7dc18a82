/*
 * The Security screen is a field list of the two security levels and four flag masks. A legend of
 * the mask characters is drawn beside its box before the list runs. Left opens About and Right
 * opens Long Distance.
 */
#include <string>

#include "console/boxes.h"
#include "console/console.h"
#include "screens/field_list.h"
#include "screens/screens.h"
#include "settings/catalog.h"

namespace screens {

namespace {

// The legend of the flag-mask characters, beside the box.
void draw_flag_legend() {
  con::draw_box({.area = {.left = 39, .top = 11, .right = 63, .bottom = 17},
                 .shadow = true,
                 .colours = {.fg = 1, .bg = 7}});
  // The legend has one line per mask character from row 2, with the Space hint on the row after
  // the last.
  int y = 2;
  for (const settings::MaskCharacter& m : settings::mask_characters) {
    con::gotoxy(2, y++);
    std::string line = {' ', m.ch, ' ', '=', ' '};
    line.append(m.meaning);
    con::cprintf("%s", line.c_str());
  }
  con::gotoxy(2, y);
  con::cprintf("%s", " Press SPACE to change");
}

using settings::named;

const Row rows[] = {{&named("max-sec")}, {&named("ver-sec")}, {&named("flag-a")},
                    {&named("flag-b")},  {&named("flag-c")},  {&named("flag-d")}};

// With band_fills_value, the red typing band covers the shown value with blanks instead of filling
// the setting's width with shading.
const FieldList screen{
    .box = {.left = 17, .top = 8, .right = 34, .bottom = 15},
    .rows = rows,
    .selector = &Selections::security_row,
    .left = open_item(about),
    .right = open_item(long_distance),
    .after_word = AfterWord::to_menu,
    .before = draw_flag_legend,
    .label_width = 7,
    .input_right = 34,
    .band_fills_value = true,
};

}  // namespace

Next security_screen(Session& session) { return run_field_list(screen, session); }

}  // namespace screens
