#include "screens/menu_bar.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "console/boxes.h"
#include "console/console.h"
#include "screens/screens.h"
#include "screens/whole_keys.h"

namespace screens {

namespace {

// One row per item in the order of Item. An item's label is drawn in three
// pieces: the hot letter in white between two pieces in black (white too
// while the item is selected).
struct MenuItem {
  Item item;
  const char* before;
  const char* hot;
  const char* after;
  std::string_view hot_keys;  // keys that select and open the item
  ItemScreen open;
  std::string_view opens;     // what opening it shows, for the help box
};
constexpr MenuItem menu_items[] = {
    {about, "", "\xFE", "", "", about_box, "the About box: the version of RING-WARD"},
    {security, "", " S", "ecurity ", "Ss", security_screen,
     "Security: the security levels and the flag masks A to D"},
    {long_distance, " Long ", "D", "istance ", "Dd", long_distance_screen,
     "Long Distance: allow long distance, verify only, the start and end times"},
    {modem, " M", "o", "dem ", "Oo", modem_screen, "Modem: the modem strings, the delay and the dial attempts"},
    {behavior, "", " B", "ehavior ", "Bb", behavior_screen,
     "Behavior: log off on fail, duplicates and their check, the language, the message board"},
    {exit_save, "", " E", "XIT/Save ", "Ee\x1b", nullptr, "EXIT/Save: the file is saved and the editor ends"},  // \x1b: Esc
};

// Every item has its row, in its place.
constexpr bool rows_follow_items() {
  int expected = about;
  for (const MenuItem& m : menu_items) {
    if (m.item != expected++) return false;
  }
  return expected == no_item;
}
static_assert(rows_follow_items(), "menu_items holds one row per Item, in order");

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

bool is_hot_key(const MenuItem& m, int key) {
  for (char hot : m.hot_keys) {
    if (key == static_cast<unsigned char>(hot)) return true;
  }
  return false;
}

// How many presses of Right take the selection to `item`, as take_bar_key
// moves it (from the no-item position, one reaches item 1).
int rights_to(const Selections& selections, int item) {
  int count = 0;
  for (int at = selections.item; at != item; ++count) at = at >= last_item ? first_item : at + 1;
  return count;
}

}  // namespace

void draw_menu_bar(const Selections& selections) {
  con::window(2, 8, 79, 23);
  con::textcolor(15);
  con::textbackground(1);
  con::clrscr();
  con::window(2, 7, 1 + bar_width, 23);
  for (const MenuItem& m : menu_items) {
    const bool selected = selections.item == m.item;
    con::bar_item_colours(selected);
    const int rest = selected ? 15 : 0;
    draw_piece(m.before, rest);
    draw_piece(m.hot, 15);
    draw_piece(m.after, rest);
  }
  con::bar_item_colours(false);
  con::cprintf("%s", std::string(bar_padding(), ' ').c_str());
}

// In this order: the wrap to 1 stands before Left, so the no-item position
// acts as a place after EXIT/Save.
bool take_bar_key(Selections& selections, int key) {
  int& item = selections.item;
  if (key == keys::right) ++item;
  if (item > last_item) item = first_item;
  if (key == keys::left) --item;
  if (item < first_item) item = last_item;
  if (key == keys::down) key = keys::enter;
  for (const MenuItem& m : menu_items) {
    if (is_hot_key(m, key)) {
      item = m.item;
      key = keys::enter;
    }
  }
  return key == keys::enter;
}

// Right until the item is selected, then Enter. A click elsewhere does
// nothing: Esc here would save and end.
con::ClickMap bar_clicks(const Selections& selections) {
  con::ClickMap clicks;
  int x = 2;  // the bar's window starts in column 2
  for (const MenuItem& m : menu_items) {
    std::vector<int> codes = presses(keys::right, rights_to(selections, m.item));
    codes.push_back(keys::enter);
    clicks.targets.push_back({{x, 7, x + label_width(m) - 1, 7}, std::move(codes)});
    x += label_width(m);
  }
  return clicks;
}

ItemScreen screen_of(int item) { return menu_item(item).open; }

std::string_view item_opens(int item) {
  return item >= first_item && item <= last_item ? menu_item(item).opens : std::string_view();
}

}  // namespace screens
