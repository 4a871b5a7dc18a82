#include "console/boxes.h"
#include "console/console.h"
#include "screens/help_line.h"
#include "screens/screens.h"
#include "screens/whole_keys.h"
#include "version.h"

namespace screens {

// Left and Right arrive as extended keys; the box reads them whole, since it
// reads only one key.
Next about_box(Session& session) {
  constexpr con::Box box{.area = {.left = 2, .top = 8, .right = 53, .bottom = 11},
                         .shadow = true,
                         .colours = {.fg = 15, .bg = 7}};
  con::draw_box(box);
  con::gotoxy(2, 2);
  con::textcolor(1);
  con::cprintf("%s", "            RING-WARD version " CONFIGRW_VERSION);
  show_help(session, "\x1A: Security  \x1B: back to the bar  any other key: close");
  switch (read_whole_key(box_clicks(box.area))) {
    case keys::right:
      return open_item(security);
    case keys::left:
      return select_item(no_item);
    default:
      return to_menu;
  }
}

}  // namespace screens
