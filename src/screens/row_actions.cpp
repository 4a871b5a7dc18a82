#include "screens/row_actions.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "screens/help_line.h"
#include "screens/whole_keys.h"
#include "settings/record.h"

namespace screens {

namespace {

using settings::Kind;
using settings::Setting;

settings::TextRef value_of(const Row& row) { return row.setting->value(settings::cfg); }

// The next word along the setting's list. A value that holds none of the
// words (a hand edit) gets the default back, and the help line says why.
void step_word(const Row& row) {
  const Setting& s = *row.setting;
  settings::TextRef value = value_of(row);
  if (const std::optional<std::size_t> at = settings::word_index(s, value.view())) {
    value.assign(s.words[(*at + 1) % s.words.size()].written);
  } else {
    value.assign(s.default_value);
    editor.mended = true;
  }
}

// Typing a value in place: the red band, the cursor shown and the row's
// input window made active; then back to the box with the cursor hidden.
void open_input(const FieldList& screen, const Row& row, int box_row) {
  const int column = value_column(screen, row);
  std::string band(row.setting->width, '\xB0');
  if (screen.band_fills_value) band.resize(static_cast<std::size_t>(value_shown(screen, row)), ' ');
  show_help(typing_help(*row.setting));
  con::gotoxy(column, box_row);
  con::textcolor(15);
  con::textbackground(4);
  con::cprintf("%s", band.c_str());
  con::show_cursor(true);
  const int screen_row = screen.box.top + box_row - 1;
  con::window(screen.box.left + column - 1, screen_row, screen.input_right, screen_row);
}

void close_input(const FieldList& screen) {
  con::window(screen.box.left, screen.box.top, screen.box.right, screen.box.bottom);
  con::show_cursor(false);
}

// The key that ended the word stays pending: either read away here (screens
// with an extra key) or left for whoever reads next, which may be the menu.
void type_token(const FieldList& screen, const Row& row, int box_row) {
  open_input(screen, row, box_row);
  if (std::optional<std::string> word = con::cscanf(static_cast<int>(row.setting->width))) value_of(row).assign(*word);
  if (screen.extra_key) con::getch();
  close_input(screen);
}

// Typing stops at the setting's width, one short of its capacity, so the "|"
// always fits; it is also what the band shows, and the echo never reaches the
// last column of the input window (writing there would scroll the one-row
// window away). Esc keeps the old value as it was, "|" or not.
void type_modem_string(const FieldList& screen, const Row& row, int box_row, int& key) {
  open_input(screen, row, box_row);
  if (std::optional<std::string> typed = con::gets(row.setting->width)) {
    value_of(row).assign(settings::with_modem_bar(std::move(*typed)));
  }
  close_input(screen);
  key = 0;
}

void show_mask(const FieldList& screen, const Row& row, int box_row) {
  con::gotoxy(value_column(screen, row), box_row);
  con::textcolor(14);
  con::textbackground(4);
  std::string mask(value_of(row).view().substr(0, settings::mask_length));
  mask.insert(0, settings::mask_length - mask.size(), ' ');
  con::cprintf("%s", mask.c_str());
}

// One step along the cycle of mask characters. A mask from an edited file
// may be shorter than eight: past its end there is nothing to change, and a
// character outside the cycle stays as it is.
void step_position(settings::TextRef mask) {
  constexpr std::size_t count = std::size(settings::mask_characters);
  std::string m(mask.view());
  if (editor.mask_position >= static_cast<int>(m.size())) return;
  char& c = m[editor.mask_position];
  for (std::size_t i = 0; i < count; ++i) {
    if (c == settings::mask_characters[i].ch) {
      c = settings::mask_characters[(i + 1) % count].ch;
      break;
    }
  }
  mask.assign(m);
}

void edit_flag_mask(const FieldList& screen, const Row& row, int box_row, int& screen_key) {
  const int column = value_column(screen, row);
  screen_key = 0;
  show_help(mask_help());
  show_mask(screen, row, box_row);
  con::show_cursor(true);
  con::gotoxy(column, box_row);
  editor.mask_position = 0;
  int key = 0;
  while (key != keys::enter) {
    key = con::getch();
    switch (key) {
      case keys::enter:
        show_mask(screen, row, box_row);
        break;
      case keys::right:
        if (++editor.mask_position == static_cast<int>(settings::mask_length)) {
          key = keys::enter;
        } else {
          con::gotoxy(column + editor.mask_position, box_row);
        }
        break;
      case keys::left:
        if (editor.mask_position > 0) --editor.mask_position;
        con::gotoxy(column + editor.mask_position, box_row);
        break;
      case keys::space:
        step_position(value_of(row));
        show_mask(screen, row, box_row);
        con::gotoxy(column + editor.mask_position, box_row);
        break;
    }
  }
  con::show_cursor(false);
}

}  // namespace

void act_on_row(const FieldList& screen, const Row& row, int box_row, int& key) {
  switch (row.setting->kind) {
    case Kind::words:
      step_word(row);
      break;
    case Kind::number:
    case Kind::time:
      type_token(screen, row, box_row);
      break;
    case Kind::modem_string:
      type_modem_string(screen, row, box_row, key);
      break;
    case Kind::flag_mask:
      edit_flag_mask(screen, row, box_row, key);
      break;
    case Kind::carried:
      break;
  }
}

}  // namespace screens
