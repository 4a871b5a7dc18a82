// The settings screens are lists of labelled values in a box: the selected
// row in white on red, Up and Down moving the selection, Enter acting on the
// selected row, Esc, Left and Right leaving. One loop runs all four screens;
// each screen is a FieldList table that says where it differs.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "screens/state.h"
#include "settings/text.h"

namespace screens {

struct Row;
struct FieldList;

// What Enter does on a row shown on `box_row` of the box. It may set the
// screen's key variable: 0 keeps the screen open, 13 left standing ends it
// (unless the screen clears its key after every pass).
using EnterAction = void (*)(const FieldList& screen, const Row& row, int box_row, int& key);

// A one-row input window, in screen coordinates.
struct InputWindow {
  int left = 0, right = 0, row = 0;
};

// A word that a toggle or cycle replaces: the first `from` found in the value
// decides the new value; a value holding none of them is left alone.
struct Swap {
  std::string_view from, to;
};

struct Row {
  const char* format;  // label and value, "%s" cut and padded to a fixed width
  settings::TextRef (*setting)();
  EnterAction enter;
  std::span<const Swap> swaps = {};  // for swap_words
  int value_col = 0;                 // box column where the value starts
  const char* placeholder = nullptr; // the red band shown while a value is typed
  InputWindow input = {};
  int width = 0;           // token input: longest word
  bool extra_key = false;  // token input: read one more key and drop it
};

// The keys that leave a screen or act on a row, in the order a screen tries them.
enum class Check { esc, enter, left, right };

struct Rect {
  int left, top, right, bottom;
};

struct FieldList {
  Rect box;
  std::span<const Row> rows;
  int EditorState::*selector;
  std::array<Check, 4> order;
  bool key_resets;  // key variable cleared after every pass: only Esc, Left, Right leave
  Next left, right;
  void (*before)() = nullptr;  // drawn before the box each time the screen opens
};

// Opens the screen and runs it until it ends.
Next run_field_list(const FieldList& screen);

// Enter actions shared by several screens.
void swap_words(const FieldList& screen, const Row& row, int box_row, int& key);
void type_token(const FieldList& screen, const Row& row, int box_row, int& key);

// Typing a value in place: the red placeholder band, the cursor shown and the
// row's input window made active; then back to the box with the cursor hidden.
void open_input(const Row& row, int box_row);
void close_input(const FieldList& screen);

inline constexpr Swap yes_no[] = {{"Yes", "No "}, {"No", "Yes"}};

}  // namespace screens
