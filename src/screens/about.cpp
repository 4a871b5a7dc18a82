#include "console/boxes.h"
#include "console/console.h"
#include "screens/help_line.h"
#include "screens/keys.h"
#include "screens/screens.h"
#include "version.h"

namespace screens {

// Left and Right arrive as extended keys; the box reads them whole, since it
// reads only one key.
Next about_box() {
  con::box = {2, 8, 53, 11, 1, 7, 15};
  con::draw_box();
  con::gotoxy(2, 2);
  con::textcolor(1);
  con::cprintf("%s", "            RING-WARD version " CONFIGRW_VERSION);
  show_help("\x1A: Security  \x1B: back to the bar  any other key: close");
  switch (read_whole_key(box_clicks({con::box.left, con::box.top, con::box.right, con::box.bottom}))) {
    case keys::right:
      return open_item(security);
    case keys::left:
      return select_item(no_item);
    default:
      return to_menu;
  }
}

}  // namespace screens
