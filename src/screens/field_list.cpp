/*
 * Runs the settings screens from a FieldList table. run_field_list draws the box once, then loops:
 * it redraws every row, puts the selected row's help on the help line, reads a key or click, and
 * gives help and undo keys to take_row_help_key first. Up and Down move the selection, Esc, Left
 * and Right return the screen's Next, and Enter hands the row to act_on_row. The selection is a
 * field of session.selections, so it outlasts the screen. The column helpers here place and size
 * each value from its label's width.
 */
#include "screens/field_list.h"

#include <string>
#include <utility>
#include <vector>

#include "console/boxes.h"
#include "console/console.h"
#include "screens/help_keys.h"
#include "screens/help_line.h"
#include "screens/row_actions.h"
#include "screens/whole_keys.h"

namespace screens {

namespace {

void draw_screen_box(const con::Rect& r) {
  con::draw_box({.area = r, .shadow = true, .colours = {.fg = 15, .bg = 7}});
}

// The label, padded, and its ":".
int label_part(const FieldList& screen, const Row& row) {
  const int label = static_cast<int>(row.setting->label.size());
  // A label shorter than label_width is padded to it, and a longer one keeps its length; the 1 is
  // the ":". With label_width 11, a 4-character label gives 12 and a 14-character label gives 15.
  return (label > screen.label_width ? label : screen.label_width) + 1;
}

void draw_rows(const FieldList& screen, const settings::Record& values, int selected) {
  // Rows count from 1, like the selection. Row k goes on box line k + 1, below the top border.
  for (int k = 1; k <= static_cast<int>(screen.rows.size()); ++k) {
    const Row& row = screen.rows[k - 1];
    con::gotoxy(2, k + 1);
    con::row_colours(selected == k);
    std::string label(row.setting->label);
    label.resize(static_cast<std::size_t>(label_part(screen, row)) - 1, ' ');
    label += ':';
    con::cprintf("%s", label.c_str());
    con::cprintf("%s", shown_value(screen, row, values).c_str());
  }
}

// A click on a row selects it, through the keys that would; a click on the
// selected row is Enter. The wheel moves the selection.
con::ClickMap row_clicks(const FieldList& screen, int selected) {
  const con::Rect& b = screen.box;
  std::vector<con::ClickTarget> rows;
  for (int k = 1; k <= static_cast<int>(screen.rows.size()); ++k) {
    // A click on a row sends the keys that would reach it. With row 2 selected, a click on row 5
    // sends three Downs and a click on row 2 sends Enter.
    std::vector<int> codes = k == selected  ? std::vector<int>{keys::enter}
                                  : k > selected ? presses(keys::down, k - selected)
                                                 : presses(keys::up, selected - k);
    rows.push_back({{b.left + 1, b.top + k, b.right - 1, b.top + k}, std::move(codes)});
  }
  con::ClickMap clicks = box_clicks(b, std::move(rows));
  clicks.wheel = true;
  return clicks;
}

// Wraps around: Down on the last row goes to row 1, and Up on row 1 goes to the last. Keys other
// than Up and Down leave the selection as it is.
void move_selection(int key, int& selected, int rows) {
  if (key == keys::down && ++selected > rows) selected = 1;
  if (key == keys::up && --selected < 1) selected = rows;
}

}  // namespace

// The rows start at column 2, so the value starts right after the ":". A label part of 12 puts the
// value in column 14.
int value_column(const FieldList& screen, const Row& row) { return 2 + label_part(screen, row); }

int value_shown(const FieldList& screen, const Row& row) {
  // The box's inner width less the label part. A box from column 10 to 60 with a label part of 12
  // gives 50 - 1 - 12 = 37.
  return screen.box.right - screen.box.left - 1 - label_part(screen, row);
}

std::string shown_value(const FieldList& screen, const Row& row, const settings::Record& values) {
  std::string v(values.line(row.setting->line));
  // Cuts a long value and pads a short one with blanks, so a redraw covers the whole of an older,
  // longer value.
  v.resize(static_cast<std::size_t>(value_shown(screen, row)), ' ');
  return v;
}

Next run_field_list(const FieldList& screen, Session& session) {
  if (screen.before) screen.before();
  draw_screen_box(screen.box);
  // A reference, so moving the selection here also changes it in the session. The code takes it to
  // be from 1 to the row count.
  int& selected = session.selections.*screen.selector;
  bool mended = false;  // the last Enter put a setting's default back
  for (;;) {
    draw_rows(screen, session.values, selected);
    const settings::Setting& shown = *screen.rows[selected - 1].setting;
    show_help(session, settings_row_help(shown, session, mended));
    // The message that the default was put back lasts for one key only.
    mended = false;
    const WholeKey whole = read_key(row_clicks(screen, selected));
    // F1, ?, F2, F3 and F4 are taken before the movement and exit keys. They may change the value,
    // and the next pass of the loop redraws it.
    if (take_row_help_key(whole, shown, session)) continue;
    const int key = whole.code;
    move_selection(key, selected, static_cast<int>(screen.rows.size()));
    if (key == keys::esc) return to_menu;
    if (key == keys::left) return screen.left;
    if (key == keys::right) return screen.right;
    if (key != keys::enter) continue;
    // selected + 1 is the selected row's line in the box.
    switch (act_on_row(screen, screen.rows[selected - 1], selected + 1, session)) {
      case AfterRow::go_on:
        break;
      case AfterRow::default_put_back:
        mended = true;
        break;
      case AfterRow::back_to_menu:
        return to_menu;
    }
  }
}

}  // namespace screens
