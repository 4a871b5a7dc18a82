#include "screens/startup.h"

#include <string_view>

#include "console/boxes.h"
#include "console/console.h"
#include "version.h"

namespace screens {

namespace {

constexpr std::string_view banner =
    "  RING-WARD " CONFIGRW_VERSION "  Configuration editor  -  settings file RINGWARD.CFG  ";
static_assert(banner.size() == 71, "the banner fills the title box up to its column 72");

}  // namespace

void draw_startup_picture() {
  con::clrscr();
  con::show_cursor(false);
  con::draw_box({.area = {.left = 1, .top = 1, .right = 80, .bottom = 24},
                 .shadow = true,
                 .colours = {.fg = 14, .bg = 9}});
  con::draw_box({.area = {.left = 3, .top = 2, .right = 76, .bottom = 4},
                 .shadow = true,
                 .colours = {.fg = 14, .bg = 4}});
  con::gotoxy(2, 2);
  con::cprintf("%s", banner.data());
}

}  // namespace screens
