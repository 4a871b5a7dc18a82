#include <string>

#include "console/boxes.h"
#include "console/console.h"
#include "screens/field_list.h"
#include "screens/keys.h"
#include "screens/screens.h"
#include "settings/record.h"

namespace screens {

namespace {

constexpr int mask_positions = 8;

void show_mask(const Row& row, int box_row) {
  con::gotoxy(row.value_col, box_row);
  con::textcolor(14);
  con::textbackground(4);
  con::cprintf("%8.8s", row.setting().c_str());
}

// One step along the cycle no change (0xFE) -> 1 -> 0 -> T -> no change.
// A mask from an edited file may be shorter than eight: past its end there
// is nothing to change, and a character outside the cycle stays as it is.
void step_position(settings::TextRef mask) {
  static constexpr char cycle[][2] = {{'\xFE', '1'}, {'1', '0'}, {'0', 'T'}, {'T', '\xFE'}};
  std::string m(mask.view());
  if (editor.mask_position >= static_cast<int>(m.size())) return;
  char& c = m[editor.mask_position];
  for (const auto& step : cycle) {
    if (c == step[0]) {
      c = step[1];
      break;
    }
  }
  mask.assign(m);
}

void edit_flag_mask(const FieldList&, const Row& row, int box_row, int& screen_key) {
  screen_key = 0;
  show_mask(row, box_row);
  con::show_cursor(true);
  con::gotoxy(row.value_col, box_row);
  editor.mask_position = 0;
  int key = 0;
  while (key != keys::enter) {
    key = con::getch();
    switch (key) {
      case keys::enter:
        show_mask(row, box_row);
        break;
      case keys::right:
        if (++editor.mask_position == mask_positions) {
          key = keys::enter;
        } else {
          con::gotoxy(row.value_col + editor.mask_position, box_row);
        }
        break;
      case keys::left:
        if (editor.mask_position > 0) --editor.mask_position;
        con::gotoxy(row.value_col + editor.mask_position, box_row);
        break;
      case keys::space:
        step_position(row.setting());
        show_mask(row, box_row);
        con::gotoxy(row.value_col + editor.mask_position, box_row);
        break;
    }
  }
  con::show_cursor(false);
}

// The legend of the flag-mask characters, beside the box.
void draw_flag_legend() {
  con::box = {39, 11, 63, 17, 1, 7, 1};
  con::draw_box();
  static constexpr const char* legend[] = {" \xFE = No Change", " 1 = ON", " 0 = OFF", " T = Toggle",
                                           " Press SPACE to change"};
  int y = 2;
  for (const char* line : legend) {
    con::gotoxy(2, y++);
    con::cprintf("%s", line);
  }
}

constexpr const char* level_placeholder = "\xB0\xB0\xB0\xB0\xB0   ";

const Row rows[] = {
    {.format = "Max Sec:%-8.8s",
     .setting = [] { return settings::cfg.max_security.ref(); },
     .enter = type_token,
     .value_col = 10,
     .placeholder = level_placeholder,
     .input = {26, 34, 9},
     .width = 5},
    {.format = "Ver Sec:%-8.8s",
     .setting = [] { return settings::cfg.verify_security.ref(); },
     .enter = type_token,
     .value_col = 10,
     .placeholder = level_placeholder,
     .input = {26, 34, 10},
     .width = 5},
    {.format = "Flag A :%-8.8s",
     .setting = [] { return settings::cfg.flag_a.ref(); },
     .enter = edit_flag_mask,
     .value_col = 10},
    {.format = "Flag B :%-8.8s",
     .setting = [] { return settings::cfg.flag_b.ref(); },
     .enter = edit_flag_mask,
     .value_col = 10},
    {.format = "Flag C :%-8.8s",
     .setting = [] { return settings::cfg.flag_c.ref(); },
     .enter = edit_flag_mask,
     .value_col = 10},
    {.format = "Flag D :%-8.8s",
     .setting = [] { return settings::cfg.flag_d.ref(); },
     .enter = edit_flag_mask,
     .value_col = 10},
};

const FieldList screen{
    .box = {17, 8, 34, 15},
    .rows = rows,
    .selector = &EditorState::security_row,
    .order = {Check::esc, Check::enter, Check::left, Check::right},
    .key_resets = false,
    .left = open_item(about),
    .right = open_item(long_distance),
    .before = draw_flag_legend,
};

}  // namespace

Next security_screen() { return run_field_list(screen); }

}  // namespace screens
