#include "screens/field_list.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/boxes.h"
#include "console/console.h"
#include "screens/help_line.h"
#include "screens/whole_keys.h"
#include "screens/row_actions.h"
#include "settings/record.h"

namespace screens {

namespace {

void draw_screen_box(const con::Rect& r) {
  con::draw_box({.area = r, .shadow = true, .colours = {.fg = 15, .bg = 7}});
}

// The label, padded, and its ":".
int label_part(const FieldList& screen, const Row& row) {
  const int label = static_cast<int>(row.setting->label.size());
  return (label > screen.label_width ? label : screen.label_width) + 1;
}

void draw_rows(const FieldList& screen, int selected) {
  for (int k = 1; k <= static_cast<int>(screen.rows.size()); ++k) {
    const Row& row = screen.rows[k - 1];
    con::gotoxy(2, k + 1);
    con::row_colours(selected == k);
    std::string label(row.setting->label);
    label.resize(static_cast<std::size_t>(label_part(screen, row)) - 1, ' ');
    label += ':';
    con::cprintf("%s", label.c_str());
    con::cprintf("%s", shown_value(screen, row).c_str());
  }
}

// A click on a row selects it, through the keys that would; a click on the
// selected row is Enter. The wheel moves the selection.
con::ClickMap row_clicks(const FieldList& screen, int selected) {
  const con::Rect& b = screen.box;
  std::vector<con::ClickTarget> rows;
  for (int k = 1; k <= static_cast<int>(screen.rows.size()); ++k) {
    std::vector<int> codes = k == selected  ? std::vector<int>{keys::enter}
                                  : k > selected ? presses(keys::down, k - selected)
                                                 : presses(keys::up, selected - k);
    rows.push_back({{b.left + 1, b.top + k, b.right - 1, b.top + k}, std::move(codes)});
  }
  con::ClickMap clicks = box_clicks(b, std::move(rows));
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
        if (key == keys::enter) act_on_row(screen, screen.rows[selector - 1], selector + 1, key);
        break;
    }
  }
  return std::nullopt;
}

}  // namespace

int value_column(const FieldList& screen, const Row& row) { return 2 + label_part(screen, row); }

int value_shown(const FieldList& screen, const Row& row) {
  return screen.box.right - screen.box.left - 1 - label_part(screen, row);
}

std::string shown_value(const FieldList& screen, const Row& row) {
  std::string v(row.setting->value(settings::cfg).view());
  v.resize(static_cast<std::size_t>(value_shown(screen, row)), ' ');
  return v;
}

Next run_field_list(const FieldList& screen) {
  if (screen.before) screen.before();
  draw_screen_box(screen.box);
  int& selector = editor.*screen.selector;
  int key = 0;
  while (key != keys::enter) {
    draw_rows(screen, selector);
    show_help(row_help(*screen.rows[selector - 1].setting));
    editor.mended = false;
    key = con::getch(row_clicks(screen, selector));
    move_selection(key, selector, static_cast<int>(screen.rows.size()));
    if (std::optional<Next> next = act(screen, selector, key)) return *next;
    if (screen.key_resets) key = 0;
  }
  return to_menu;
}

}  // namespace screens
