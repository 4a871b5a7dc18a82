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
void flip_position(settings::TextRef mask) {
  static constexpr char cycle[][2] = {{'T', '\xFE'}, {'0', 'T'}, {'1', '0'}, {'\xFE', '1'}};
  state.flip = 0;
  std::string m(mask.view());
  if (state.bitpos >= static_cast<int>(m.size())) return;
  char& c = m[state.bitpos];
  for (const auto& step : cycle) {
    if (!state.flip && c == step[0]) {
      c = step[1];
      state.flip = 1;
    }
  }
  mask.assign(m);
}

void edit_flag_mask(const FieldList&, const Row& row, int box_row, int& key) {
  key = 0;
  show_mask(row, box_row);
  con::cursor(1);
  con::gotoxy(row.value_col, box_row);
  state.bitpos = 0;
  state.toggle = 0;
  while (state.toggle != keys::enter) {
    state.toggle = con::getch();
    switch (state.toggle) {
      case keys::enter:
        show_mask(row, box_row);
        break;
      case keys::right:
        if (++state.bitpos == mask_positions) {
          state.toggle = keys::enter;
        } else {
          con::gotoxy(row.value_col + state.bitpos, box_row);
        }
        break;
      case keys::left:
        if (state.bitpos > 0) --state.bitpos;
        con::gotoxy(row.value_col + state.bitpos, box_row);
        break;
      case keys::space:
        flip_position(row.setting());
        show_mask(row, box_row);
        con::gotoxy(row.value_col + state.bitpos, box_row);
        break;
    }
  }
  con::cursor(0);
}

constexpr const char* level_placeholder = "\xB0\xB0\xB0\xB0\xB0   ";

const Row rows[] = {
    {.format = "Max Sec:%-8.8s",
     .setting = [] { return settings::cfg.sec.ref(); },
     .enter = type_token,
     .value_col = 10,
     .placeholder = level_placeholder,
     .input = {26, 34, 9},
     .width = 5},
    {.format = "Ver Sec:%-8.8s",
     .setting = [] { return settings::cfg.versec.ref(); },
     .enter = type_token,
     .value_col = 10,
     .placeholder = level_placeholder,
     .input = {26, 34, 10},
     .width = 5},
    {.format = "Flag A :%-8.8s",
     .setting = [] { return settings::cfg.flaga.ref(); },
     .enter = edit_flag_mask,
     .value_col = 10},
    {.format = "Flag B :%-8.8s",
     .setting = [] { return settings::cfg.flagb.ref(); },
     .enter = edit_flag_mask,
     .value_col = 10},
    {.format = "Flag C :%-8.8s",
     .setting = [] { return settings::cfg.flagc.ref(); },
     .enter = edit_flag_mask,
     .value_col = 10},
    {.format = "Flag D :%-8.8s",
     .setting = [] { return settings::cfg.flagd.ref(); },
     .enter = edit_flag_mask,
     .value_col = 10},
};

const FieldList screen{
    .box = {17, 8, 34, 15},
    .rows = rows,
    .selector = &State::secselect,
    .order = {Check::esc, Check::enter, Check::left, Check::right},
    .key_resets = false,
    .left = open_item(about),
    .right = open_item(long_distance),
    .before = flaginst,
};

}  // namespace

void flaginst() {
  con::box = {39, 11, 63, 17, 1, 7, 1};
  con::child_window_border_dtss();
  static constexpr const char* legend[] = {" \xFE = No Change", " 1 = ON", " 0 = OFF", " T = Toggle",
                                           " Press SPACE to change"};
  int y = 2;
  for (const char* line : legend) {
    con::gotoxy(2, y++);
    con::cprintf("%s", line);
  }
}

Next sec_info() { return run(screen); }

}  // namespace screens
