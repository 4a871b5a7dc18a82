// The settings screens are lists of labelled values in a box: the selected
// row in white on red, Up and Down moving the selection, Enter acting on the
// selected row, Esc, Left and Right leaving. One loop runs all four screens;
// each screen is a FieldList table that says where it differs. What a row
// holds and what Enter does there come from the setting's entry in
// settings/catalog.h.
#pragma once

#include <array>
#include <span>
#include <string>

#include "console/rect.h"
#include "screens/state.h"
#include "settings/catalog.h"

namespace screens {

struct Row {
  const settings::Setting* setting;
};

// The keys that leave a screen or act on a row, in the order a screen tries them.
enum class Check { esc, enter, left, right };

struct FieldList {
  con::Rect box;
  std::span<const Row> rows;
  int EditorState::*selector;
  std::array<Check, 4> order;
  bool key_resets;  // key variable cleared after every pass: only Esc, Left, Right leave
  Next left, right;
  void (*before)() = nullptr;  // drawn before the box each time the screen opens
  int label_width = 11;        // labels are padded to this before their ":"
  int input_right = 0;         // screen column where typing's one-row window ends
  bool band_fills_value = false;  // the typing band blanks the rest of the value
  bool extra_key = false;         // typed words: read one more key and drop it
};

// Opens the screen and runs it until it ends.
Next run_field_list(const FieldList& screen);

// Where a row's value stands and how wide it is shown, in box columns.
int value_column(const FieldList& screen, const Row& row);
int value_shown(const FieldList& screen, const Row& row);

// The row's value cut and padded to the width the screen shows it in.
std::string shown_value(const FieldList& screen, const Row& row);

}  // namespace screens
