#include "app/configrw.h"

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/message_text.h"
#include "console/boxes.h"
#include "console/clicks.h"
#include "console/console.h"
#include "screens/help_line.h"
#include "screens/keys.h"
#include "screens/screens.h"
#include "screens/state.h"
#include "settings/file.h"
#include "settings/record.h"
#include "terminal/environment.h"

namespace rw {

namespace {

using screens::editor;
namespace keys = con::keys;

// Where the program's end goes: the display to close, then one line out.
struct Ending {
  con::Display& display;
  std::ostream& out;
  std::ostream& err;
};

// The settings file this run edits.
std::string path = settings::file_name;

constexpr std::string_view banner =
    "  RING-WARD " CONFIGRW_VERSION "  Configuration editor  -  settings file RINGWARD.CFG  ";
static_assert(banner.size() == 71, "the banner fills the title box up to its column 72");

// The closing line ends in LF CR, twice. A terminal's output translation turns
// each LF into CR LF, so it shows as two line ends; a file or pipe gets exactly
// these bytes, which is what scripts reading the output expect.
constexpr std::string_view farewell = " \xFE RING-WARD Configuration complete....  \n\r\n\r";

// The settings file as it was read, for the save to compare with.
settings::Origin loaded;

settings::LoadResult startup() {
  con::clrscr();
  con::show_cursor(false);
  con::box = {1, 1, 80, 24, 1, 9, 14};
  con::draw_box();
  con::box = {3, 2, 76, 4, 6, 4, 14};
  con::draw_box();
  con::gotoxy(2, 2);
  con::cprintf("%s", banner.data());
  settings::LoadResult read = settings::load(settings::cfg, path.c_str());
  loaded.file = read.file;
  loaded.values = settings::cfg;
  screens::compare_with(&loaded.values);
  return read;
}

// The menu bar, one row per item in the order of screens::Item. An item's
// label is drawn in three pieces: the hot letter in white between two pieces
// in black (white too while the item is selected). `open` runs the item's
// screen; EXIT/Save has none, since it ends the program from the menu loop.
struct MenuItem {
  screens::Item item;
  const char* before;
  const char* hot;
  const char* after;
  std::string_view hot_keys;  // keys that select and open the item
  screens::Next (*open)();
};
constexpr MenuItem menu_items[] = {
    {screens::about, "", "\xFE", "", "", screens::about_box},
    {screens::security, "", " S", "ecurity ", "Ss", screens::security_screen},
    {screens::long_distance, " Long ", "D", "istance ", "Dd", screens::long_distance_screen},
    {screens::modem, " M", "o", "dem ", "Oo", screens::modem_screen},
    {screens::behavior, "", " B", "ehavior ", "Bb", screens::behavior_screen},
    {screens::exit_save, "", " E", "XIT/Save ", "Ee\x1b", nullptr},  // \x1b: Esc
};

// Every item has its row, in its place.
constexpr bool rows_follow_items() {
  int expected = screens::about;
  for (const MenuItem& m : menu_items) {
    if (m.item != expected++) return false;
  }
  return expected == screens::no_item;
}
static_assert(rows_follow_items(), "menu_items holds one row per screens::Item, in order");

constexpr int first_item = menu_items[0].item;
constexpr int last_item = std::end(menu_items)[-1].item;

const MenuItem& menu_item(int item) { return menu_items[item - first_item]; }

constexpr int label_width(const MenuItem& m) {
  return static_cast<int>(std::string_view(m.before).size() + std::string_view(m.hot).size() +
                          std::string_view(m.after).size());
}

// The bar's window spans columns 2-79; blanks in the bar's colour fill it
// after the last item.
constexpr int bar_width = 78;
constexpr int bar_padding() {
  int used = 0;
  for (const MenuItem& m : menu_items) used += label_width(m);
  return bar_width - used;
}
static_assert(bar_padding() >= 0, "the menu items fit the bar");

void draw_piece(const char* text, int colour) {
  con::textcolor(colour);
  con::cprintf("%s", text);
}

// Draws the bar on row 7 and clears the work area below it, which removes
// whatever box stood there.
void draw_menu_bar() {
  con::window(2, 8, 79, 23);
  con::textcolor(15);
  con::textbackground(1);
  con::clrscr();
  con::window(2, 7, 1 + bar_width, 23);
  for (const MenuItem& m : menu_items) {
    const bool selected = editor.selected_item == m.item;
    con::bar_item_colours(selected);
    const int rest = selected ? 15 : 0;
    draw_piece(m.before, rest);
    draw_piece(m.hot, 15);
    draw_piece(m.after, rest);
  }
  con::bar_item_colours(false);
  con::cprintf("%s", std::string(bar_padding(), ' ').c_str());
}

// The bar's keys on the help line; arrows are code-page-437 glyphs.
constexpr std::string_view bar_help =
    "\x1B\x1A Enter S D O B: choose  E/Esc: save and exit  Ctrl-C: leave, no save";

bool is_hot_key(const MenuItem& m, int key) {
  for (char hot : m.hot_keys) {
    if (key == static_cast<unsigned char>(hot)) return true;
  }
  return false;
}

// In this order: the wrap to 1 stands before Left, so the no-item position
// acts as a place after EXIT/Save.
void apply_menu_rules() {
  if (editor.menu_key == keys::right) ++editor.selected_item;
  if (editor.selected_item > last_item) editor.selected_item = first_item;
  if (editor.menu_key == keys::left) --editor.selected_item;
  if (editor.selected_item < first_item) editor.selected_item = last_item;
  if (editor.menu_key == keys::down) editor.menu_key = keys::enter;
  for (const MenuItem& m : menu_items) {
    if (is_hot_key(m, editor.menu_key)) {
      editor.selected_item = m.item;
      editor.menu_key = keys::enter;
    }
  }
}

// How many presses of Right take the bar's selection to `item`, as
// apply_menu_rules moves it (from the no-item position, one reaches item 1).
int rights_to(int item) {
  int count = 0;
  for (int at = editor.selected_item; at != item; ++count) at = at >= last_item ? first_item : at + 1;
  return count;
}

// A click on an item selects and opens it, through the keys that would:
// Right until it is selected, then Enter. A click elsewhere does nothing:
// Esc here would save and end.
con::ClickMap menu_clicks() {
  con::ClickMap clicks;
  int x = 2;  // the bar's window starts in column 2
  for (const MenuItem& m : menu_items) {
    std::vector<int> codes = screens::presses(keys::right, rights_to(m.item));
    codes.push_back(keys::enter);
    clicks.targets.push_back({{x, 7, x + label_width(m) - 1, 7}, std::move(codes)});
    x += label_width(m);
  }
  return clicks;
}

// Screens pass on to their neighbours through this loop rather than by
// calling each other, so walking back and forth never deepens the stack.
void open_screens() {
  screens::Next next = menu_item(editor.selected_item).open();
  for (;;) {
    if (next.item) editor.selected_item = next.item;
    if (!next.open) return;
    draw_menu_bar();
    next = menu_item(editor.selected_item).open();
  }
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
// operator went back to the menu after a failed or held-back save.
std::optional<int> save_and_exit(const Ending& end) {
  bool overwrite = false;
  for (;;) {
    draw_menu_bar();  // clears the work area of a taller box from the last round
    con::show_cursor(true);
    whole_screen();
    settings::SaveResult saved = settings::save(settings::cfg, loaded, overwrite, path.c_str());
    if (saved.ok()) {
      finish(end);
      end.out << farewell << std::flush;
      return 0;
    }
    const bool held_back = saved.outcome == settings::SaveResult::Outcome::conflict;
    switch (held_back ? screens::save_held_back(path, saved.reason) : screens::save_failed(path, saved.reason)) {
      case screens::SaveChoice::retry:
        overwrite = overwrite || held_back;
        continue;
      case screens::SaveChoice::leave:
        con::show_cursor(true);
        finish(end);
        end.err << "configrw: " << message_text(path, term::utf8_locale(), file_name_shown)
                << " was not saved: " << message_text(saved.reason, term::utf8_locale(), sentence_shown)
                << std::endl;
        return 1;
      case screens::SaveChoice::back_to_menu:
        return std::nullopt;
    }
  }
}

// Whatever the file made the editor show other than what it holds, the
// operator hears of it before editing: never a silent default.
void report_file(const settings::LoadResult& read) {
  if (read.file.kind == settings::FileState::Kind::unreadable) {
    draw_menu_bar();
    screens::file_notice(path + " could not be read",
                         read.file.reason + ". The values shown are the defaults; EXIT/Save asks before replacing it.");
  } else if (!read.findings.empty()) {
    draw_menu_bar();
    screens::file_notice(path + " is not as the editor writes it", settings::summary(read.findings, path.c_str()));
  }
}

// The 0 before an extended key is read away, so the rules see the scan code
// and Right from the no-item position lands on item 1.
int menu(const Ending& end) {
  for (;;) {
    editor.menu_key = 0;
    draw_menu_bar();
    screens::show_help(bar_help);
    editor.menu_key = screens::read_whole_key(menu_clicks());
    apply_menu_rules();
    draw_menu_bar();
    if (editor.menu_key != keys::enter) continue;
    if (menu_item(editor.selected_item).open) {
      open_screens();
    } else if (std::optional<int> status = save_and_exit(end)) {
      return *status;
    }
  }
}

}  // namespace

int run(con::Keyboard& keyboard, con::Display& display, std::ostream& out, std::ostream& err,
        const std::string& file) {
  path = file;
  screens::reset();
  screens::compare_with(nullptr);
  con::reset(&keyboard, &display);
  settings::reset(settings::cfg);
  try {
    report_file(startup());
    return menu(Ending{display, out, err});
  } catch (const con::SessionEnded& ended) {
    display.close();  // nothing is saved and nothing printed
    return ended.status;
  }
}

}  // namespace rw
