/*
 * Reports that the settings file could not be saved, with the reason, and turns the operator's
 * next key into one choice: retry, leave or back to the menu.
 */
#include <string>

#include "console/boxes.h"
#include "console/console.h"
#include "screens/keys.h"
#include "screens/screens.h"
#include "settings/file.h"

namespace screens {

// Yellow on red like the title box: the one box that reports a fault.
SaveChoice save_failed(std::string_view reason) {
  con::box = {13, 12, 66, 18, 1, 4, 14};
  con::draw_box();
  con::gotoxy(3, 2);
  con::cprintf("Cannot save %s", settings::file_name);
  con::gotoxy(3, 3);
  con::textcolor(15);
  // The reason is padded or cut to exactly 50 columns, so a long one stays on its line.
  con::cprintf("%-50.50s", std::string(reason).c_str());
  con::textcolor(14);
  con::gotoxy(3, 5);
  con::cprintf("%s", "Enter: try again      Esc: leave without saving");
  con::gotoxy(3, 6);
  con::cprintf("%s", "Any other key: back to the menu, edits kept");
  con::show_cursor(false);
  switch (read_whole_key()) {
    case keys::enter:
      return SaveChoice::retry;
    case keys::esc:
      return SaveChoice::leave;
    default:
      return SaveChoice::back_to_menu;
  }
}

}  // namespace screens
