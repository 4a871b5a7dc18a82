// The settings screens are lists of labelled values in a box: the selected
// row in white on red, Up and Down moving the selection, Enter acting on the
// selected row, Esc, Left and Right leaving. One loop runs all four screens;
// each screen is a FieldList table that says where it differs. What a row
// holds and what Enter does there come from the setting's entry in
// settings/catalog.h.
#pragma once

#include <span>
#include <string>

#include "console/rect.h"
#include "screens/session.h"
#include "settings/catalog.h"

namespace screens {

struct Row {
  const settings::Setting* setting;
};

// What follows a typed number or time once its word has ended. The screens
// differ here because each keeps the way its own loop has always gone.
enum class AfterWord {
  // Security and Modem: the screen ends, and the key that ended the word is
  // left for the menu, which acts on it there: a hot key opens its screen,
  // Enter reopens this one on the same row.
  to_menu,
  // Long Distance and Behavior: the screen reads the key that ended the
  // word, drops it, and goes on.
  stay,
};

struct FieldList {
  con::Rect box;
  std::span<const Row> rows;
  int Selections::*selector;
  Next left, right;
  AfterWord after_word;
  void (*before)() = nullptr;  // drawn before the box each time the screen opens
  int label_width = 11;        // labels are padded to this before their ":"
  int input_right = 0;         // screen column where typing's one-row window ends
  // Whether the band shown while a word is typed covers the value's whole
  // width. On Security it does, blanking the rest of the old value; on the
  // other screens it covers only the cells that may be typed, and the rest
  // of the old value stays beside it.
  bool band_fills_value = false;
};

// Opens the screen and runs it until it ends.
Next run_field_list(const FieldList& screen, Session& session);

// Where a row's value stands and how wide it is shown, in box columns.
int value_column(const FieldList& screen, const Row& row);
int value_shown(const FieldList& screen, const Row& row);

// The row's value in `values`, cut and padded to the width the screen shows it in.
std::string shown_value(const FieldList& screen, const Row& row, const settings::Record& values);

}  // namespace screens
