#include "screens/row_actions.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "screens/help_box.h"
#include "screens/help_line.h"
#include "screens/whole_keys.h"

namespace screens {

namespace {

using settings::Kind;
using settings::Setting;

// The next word along the setting's list; a word in another case (a hand
// edit) counts as that word, as set takes it. A value that holds none of the
// words gets the default back, and the help line says why.
AfterRow step_word(const Row& row, settings::Record& values) {
  const Setting& s = *row.setting;
  settings::TextRef value = s.value(values);
  if (const std::optional<std::size_t> at = settings::word_in_any_case(s, value.view())) {
    value.assign(s.words[(*at + 1) % s.words.size()].written);
    return AfterRow::go_on;
  }
  value.assign(s.default_value);
  return AfterRow::default_put_back;
}

// Typing a value in place: the red band, the cursor shown and the row's
// input window made active; then back to the box with the cursor hidden.
void open_input(const FieldList& screen, const Row& row, int box_row, const Session& session) {
  const int column = value_column(screen, row);
  std::string band(row.setting->width, '\xB0');
  if (screen.band_fills_value) band.resize(static_cast<std::size_t>(value_shown(screen, row)), ' ');
  show_help(session, typing_help(*row.setting));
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

// The key that ended the word stays pending: either read away here, where
// the screen goes on, or left for the menu.
AfterRow type_token(const FieldList& screen, const Row& row, int box_row, Session& session) {
  open_input(screen, row, box_row, session);
  if (std::optional<std::string> word = con::cscanf(static_cast<int>(row.setting->width))) {
    row.setting->value(session.values).assign(*word);
  }
  const bool stays = screen.after_word == AfterWord::stay;
  if (stays) con::getch();
  close_input(screen);
  return stays ? AfterRow::go_on : AfterRow::back_to_menu;
}

// Typing stops at the setting's width, one short of its capacity, so the "|"
// always fits; it is also what the band shows, and the echo never reaches the
// last column of the input window (writing there would scroll the one-row
// window away). Esc keeps the old value as it was, "|" or not.
void type_modem_string(const FieldList& screen, const Row& row, int box_row, Session& session) {
  open_input(screen, row, box_row, session);
  if (std::optional<std::string> typed = con::gets(row.setting->width)) {
    row.setting->value(session.values).assign(settings::with_modem_bar(std::move(*typed)));
  }
  close_input(screen);
}

void show_mask(const FieldList& screen, const Row& row, int box_row, const settings::Record& values) {
  con::gotoxy(value_column(screen, row), box_row);
  con::textcolor(14);
  con::textbackground(4);
  std::string mask(values.line(row.setting->line).substr(0, settings::mask_length));
  mask.insert(0, settings::mask_length - mask.size(), ' ');
  con::cprintf("%s", mask.c_str());
}

// The character one step along the cycle of mask characters; a character
// outside the cycle stays as it is.
char next_mask_character(char c) {
  constexpr std::size_t count = std::size(settings::mask_characters);
  for (std::size_t i = 0; i < count; ++i) {
    if (c == settings::mask_characters[i].ch) return settings::mask_characters[(i + 1) % count].ch;
  }
  return c;
}

// A mask from an edited file may be shorter than eight: past its end there
// is nothing to change.
template <class Change>
void change_position(settings::TextRef mask, std::size_t position, Change change) {
  std::string m(mask.view());
  if (position >= m.size()) return;
  m[position] = change(m[position]);
  mask.assign(m);
}

// The position under the cursor runs from 0 to 7; Right past the last ends
// the editor as Enter does, and so does a typed character there, since it
// moves right as Right does. Esc puts back the mask the editor opened on.
void edit_flag_mask(const FieldList& screen, const Row& row, int box_row, Session& session) {
  const int column = value_column(screen, row);
  settings::TextRef mask = row.setting->value(session.values);
  const std::string opened_on(mask.view());
  show_help(session, mask_help());
  show_mask(screen, row, box_row, session.values);
  con::show_cursor(true);
  con::gotoxy(column, box_row);
  int position = 0;
  int key = 0;
  auto move_right = [&] {
    if (++position == static_cast<int>(settings::mask_length)) {
      key = keys::enter;
    } else {
      con::gotoxy(column + position, box_row);
    }
  };
  while (key != keys::enter) {
    const WholeKey whole = read_key();
    if (asks_for_help(whole)) {
      show_text_box(session, mask_editor_help());
      continue;
    }
    key = whole.code;
    if (const std::optional<char> typed = settings::mask_character_typed(static_cast<char>(key))) {
      change_position(mask, static_cast<std::size_t>(position), [c = *typed](char) { return c; });
      show_mask(screen, row, box_row, session.values);
      move_right();
      continue;
    }
    switch (key) {
      case keys::esc:
        mask.assign(opened_on);
        key = keys::enter;
        [[fallthrough]];
      case keys::enter:
        show_mask(screen, row, box_row, session.values);
        break;
      case keys::right:
        move_right();
        break;
      case keys::left:
        if (position > 0) --position;
        con::gotoxy(column + position, box_row);
        break;
      case keys::space:
        change_position(mask, static_cast<std::size_t>(position), next_mask_character);
        show_mask(screen, row, box_row, session.values);
        con::gotoxy(column + position, box_row);
        break;
    }
  }
  con::show_cursor(false);
}

}  // namespace

AfterRow act_on_row(const FieldList& screen, const Row& row, int box_row, Session& session) {
  switch (row.setting->kind) {
    case Kind::words:
      return step_word(row, session.values);
    case Kind::number:
    case Kind::time:
      return type_token(screen, row, box_row, session);
    case Kind::modem_string:
      type_modem_string(screen, row, box_row, session);
      break;
    case Kind::flag_mask:
      edit_flag_mask(screen, row, box_row, session);
      break;
    case Kind::carried:
      break;
  }
  return AfterRow::go_on;
}

}  // namespace screens
