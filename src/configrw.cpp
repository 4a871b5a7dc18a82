#include "configrw.h"

#include <optional>
#include <string_view>

#include "console/boxes.h"
#include "console/console.h"
#include "screens/keys.h"
#include "screens/screens.h"
#include "screens/state.h"
#include "settings/file.h"
#include "settings/record.h"

namespace rw {

namespace {

using screens::state;
namespace keys = con::keys;

// Where the program's end goes: the display to close, then one line out.
struct Ending {
  con::Display& display;
  std::ostream& out;
  std::ostream& err;
};

constexpr std::string_view banner =
    "  RING-WARD " CONFIGRW_VERSION "  Configuration editor  -  settings file RINGWARD.CFG  ";
static_assert(banner.size() == 71, "the banner fills the title box up to its column 72");

// LF CR as the original wrote it; each LF became CR LF on its way out.
constexpr std::string_view farewell = " \xFE RING-WARD Configuration complete....  \n\r\n\r";

void startup() {
  con::clrscr();
  con::cursor(0);
  con::box = {1, 1, 80, 24, 1, 9, 14};
  con::child_window_border_dtss();
  con::box = {3, 2, 76, 4, 6, 4, 14};
  con::child_window_border_dtss();
  con::gotoxy(2, 2);
  con::cprintf("%s", banner.data());
  settings::load(settings::cfg);
}

// The bar's pieces: the white letter of an item is its hot key, the rest of
// the item is black unless the item is selected.
struct Piece {
  int item;
  const char* text;
  bool black;
};
constexpr Piece bar[] = {
    {screens::about, "\xFE", false},
    {screens::security, " S", false},      {screens::security, "ecurity ", true},
    {screens::long_distance, " Long ", true}, {screens::long_distance, "D", false},
    {screens::long_distance, "istance ", true},
    {screens::modem, " M", true},          {screens::modem, "o", false},
    {screens::modem, "dem ", true},
    {screens::behavior, " B", false},      {screens::behavior, "ehavior ", true},
    {screens::exit_save, " E", false},     {screens::exit_save, "XIT/Save ", true},
};

// Draws the bar on row 7 and clears the work area below it, which removes
// whatever box stood there.
void mainbar() {
  if (state.select < 1) state.select = 1;
  con::window(2, 8, 79, 23);
  con::textcolor(15);
  con::textbackground(1);
  con::clrscr();
  con::window(2, 7, 79, 23);
  int item = 0;
  for (const Piece& piece : bar) {
    if (piece.item != item) {
      item = piece.item;
      con::highlite = state.select == item ? 1 : 0;
      con::bars();
    }
    con::textcolor(piece.black && !con::highlite ? 0 : 15);
    con::cprintf("%s", piece.text);
  }
  con::highlite = 0;
  con::bars();
  con::cprintf("%24s", "");
}

struct HotKey {
  int key, item;
};
constexpr HotKey hot_keys[] = {
    {'S', screens::security}, {'s', screens::security},       {'D', screens::long_distance},
    {'d', screens::long_distance}, {'O', screens::modem},     {'o', screens::modem},
    {'B', screens::behavior}, {'b', screens::behavior},       {'E', screens::exit_save},
    {'e', screens::exit_save}, {keys::esc, screens::exit_save},
};

// In this order: the wrap to 1 stands before Left, so the no-item position
// acts as a place after EXIT/Save.
void apply_menu_rules() {
  if (state.pick == keys::right) ++state.select;
  if (state.select > screens::exit_save) state.select = screens::about;
  if (state.pick == keys::left) --state.select;
  if (state.select < screens::about) state.select = screens::exit_save;
  if (state.pick == keys::down) state.pick = keys::enter;
  for (const HotKey& hot : hot_keys) {
    if (state.pick == hot.key) {
      state.select = hot.item;
      state.pick = keys::enter;
    }
  }
}

screens::Next open_screen(int item) {
  switch (item) {
    case screens::about:
      return screens::copyright();
    case screens::security:
      return screens::sec_info();
    case screens::long_distance:
      return screens::ld_info();
    case screens::modem:
      return screens::modem_info();
    default:
      return screens::behave_info();
  }
}

// Screens pass on to their neighbours through this loop rather than by
// calling each other, so walking back and forth never deepens the stack.
void open_screens() {
  screens::Next next = open_screen(state.select);
  for (;;) {
    if (next.select) state.select = next.select;
    if (!next.open) return;
    mainbar();
    next = open_screen(state.select);
  }
}

void restore_cursor() {
  con::cursor(1);
  con::cursor(-1);
}

// The program ends on a blank screen in light grey on black.
void whole_screen() {
  con::window(1, 1, 80, 25);
  con::textbackground(0);
  con::textcolor(7);
}

void finish(const Ending& end) {
  whole_screen();
  con::clrscr();
  end.display.close();
}

// EXIT/Save. The exit status once the program is to end; nothing when the
// operator went back to the menu after a failed save.
std::optional<int> alldone(const Ending& end) {
  for (;;) {
    restore_cursor();
    whole_screen();
    settings::SaveResult saved = settings::save(settings::cfg);
    if (saved.ok) {
      finish(end);
      end.out << farewell << std::flush;
      return 0;
    }
    switch (screens::save_failed(saved.reason)) {
      case screens::SaveChoice::retry:
        continue;
      case screens::SaveChoice::leave:
        restore_cursor();
        finish(end);
        end.err << "configrw: " << settings::file_name << " was not saved: " << saved.reason << std::endl;
        return 1;
      case screens::SaveChoice::back_to_menu:
        return std::nullopt;
    }
  }
}

// The 0 before an extended key is read away, so the rules see the scan code
// and Right from the no-item position lands on item 1.
int menu(const Ending& end) {
  for (;;) {
    state.pick = 0;
    mainbar();
    state.pick = screens::read_whole_key();
    apply_menu_rules();
    mainbar();
    if (state.pick != keys::enter) continue;
    if (state.select != screens::exit_save) {
      open_screens();
    } else if (std::optional<int> status = alldone(end)) {
      return *status;
    }
  }
}

}  // namespace

int run(con::Keyboard& keyboard, con::Display& display, std::ostream& out, std::ostream& err) {
  screens::reset();
  con::reset(&keyboard, &display);
  settings::reset(settings::cfg);
  try {
    startup();
    return menu(Ending{display, out, err});
  } catch (const con::SessionEnded& ended) {
    display.close();  // nothing is saved and nothing printed
    return ended.status;
  }
}

}  // namespace rw
