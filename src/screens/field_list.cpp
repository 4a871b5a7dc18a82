#include "screens/field_list.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/boxes.h"
#include "console/console.h"
#include "screens/keys.h"

namespace screens {

namespace {

void draw_screen_box(const Rect& r) {
  con::box = {r.left, r.top, r.right, r.bottom, 1, 7, 15};
  con::draw_box();
}

void draw_rows(const FieldList& screen, int selected) {
  for (int k = 1; k <= static_cast<int>(screen.rows.size()); ++k) {
    const Row& row = screen.rows[k - 1];
    con::gotoxy(2, k + 1);
    con::row_colours(selected == k);
    con::cprintf(row.format, row.setting().c_str());
  }
}

// A click on a row selects it, through the keys that would; a click on the
// selected row is Enter. The wheel moves the selection.
con::ClickMap row_clicks(const FieldList& screen, int selected) {
  const Rect& b = screen.box;
  std::vector<con::ClickTarget> rows;
  for (int k = 1; k <= static_cast<int>(screen.rows.size()); ++k) {
    std::vector<int> codes = k == selected  ? std::vector<int>{keys::enter}
                                  : k > selected ? presses(keys::down, k - selected)
                                                 : presses(keys::up, selected - k);
    rows.push_back({{b.left + 1, b.top + k, b.right - 1, b.top + k}, std::move(codes)});
  }
  con::ClickMap clicks = box_clicks({b.left, b.top, b.right, b.bottom}, std::move(rows));
  clicks.wheel = true;
  return clicks;
}

void move_selection(int key, int& selector, int rows) {
  if (key == keys::down && ++selector > rows) selector = 1;
  if (key == keys::up && --selector < 1) selector = rows;
}

// Tries the keys in the screen's order; a value when the screen ends.
std::optional<Next> act(const FieldList& screen, int selector, int& key) {
  for (Check check : screen.order) {
    switch (check) {
      case Check::esc:
        if (key == keys::esc) return to_menu;
        break;
      case Check::left:
        if (key == keys::left) return screen.left;
        break;
      case Check::right:
        if (key == keys::right) return screen.right;
        break;
      case Check::enter:
        if (key == keys::enter) {
          const Row& row = screen.rows[selector - 1];
          row.enter(screen, row, selector + 1, key);
        }
        break;
    }
  }
  return std::nullopt;
}

}  // namespace

Next run_field_list(const FieldList& screen) {
  if (screen.before) screen.before();
  draw_screen_box(screen.box);
  int& selector = editor.*screen.selector;
  int key = 0;
  while (key != keys::enter) {
    draw_rows(screen, selector);
    key = con::getch(row_clicks(screen, selector));
    move_selection(key, selector, static_cast<int>(screen.rows.size()));
    if (std::optional<Next> next = act(screen, selector, key)) return *next;
    if (screen.key_resets) key = 0;
  }
  return to_menu;
}

void swap_words(const FieldList&, const Row& row, int, int&) {
  settings::TextRef value = row.setting();
  for (const Swap& swap : row.swaps) {
    if (value.contains(swap.from)) {
      value.assign(swap.to);
      return;
    }
  }
}

void open_input(const Row& row, int box_row) {
  con::gotoxy(row.value_col, box_row);
  con::textcolor(15);
  con::textbackground(4);
  con::cprintf("%s", row.placeholder);
  con::show_cursor(true);
  con::window(row.input.left, row.input.row, row.input.right, row.input.row);
}

void close_input(const FieldList& screen) {
  con::window(screen.box.left, screen.box.top, screen.box.right, screen.box.bottom);
  con::show_cursor(false);
}

// The key that ended the word stays pending: either read away here (rows with
// an extra key) or left for whoever reads next, which may be the menu.
void type_token(const FieldList& screen, const Row& row, int box_row, int&) {
  open_input(row, box_row);
  if (std::optional<std::string> word = con::cscanf(row.width)) row.setting().assign(*word);
  if (row.extra_key) con::getch();
  close_input(screen);
}

}  // namespace screens
