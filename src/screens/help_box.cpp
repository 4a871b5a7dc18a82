/*
 * Builds the help texts and shows them in a box that leaves the screen as it was. show_text_box
 * saves the screen and wraps the lines to the box's width. It drops lines that would carry the box
 * past row 23, waits for any key or click, then restores the screen. setting_help and
 * bar_help_text put together the lines for a settings row and for the bar. set_command writes the
 * shell line that gives a setting its present value, and shell_word quotes each word for the
 * shell.
 */
#include "screens/help_box.h"

#include <algorithm>
#include <optional>

#include "console/boxes.h"
#include "console/console.h"
#include "console/saved_screen.h"
#include "screens/help_line.h"
#include "screens/menu_bar.h"
#include "screens/typed_warning.h"
#include "screens/whole_keys.h"
#include "settings/file.h"
#include "settings/findings.h"

namespace screens {

namespace {

// Over the work area, below the bar, with its shadow inside rows 1-24 and
// columns 1-80, so that a terminal of 24 rows shows all of it.
constexpr int box_left = 3, box_right = 77, box_top = 8, last_box_bottom = 23;
constexpr int text_left = box_left + 2;
// 77 - 3 - 3 = 71 columns of text, starting in column 5.
constexpr std::size_t text_width = box_right - box_left - 3;
constexpr int text_fg = 0, text_bg = 3;

// Lines cut at blanks to the box's width; a word longer than a line is cut.
std::vector<std::string> wrapped(const std::vector<std::string>& text) {
  std::vector<std::string> lines;
  for (std::string rest : text) {
    while (rest.size() > text_width) {
      // Looks for the last blank at or before column text_width, so a word that ends exactly at
      // the width still fits. A cut at 0 would make no progress, so the line is then cut hard at
      // the width.
      std::size_t cut = rest.rfind(' ', text_width);
      if (cut == std::string::npos || cut == 0) cut = text_width;
      lines.push_back(rest.substr(0, cut));
      // Drops the blank where the line was cut. A hard cut keeps every character.
      rest.erase(0, rest[cut] == ' ' ? cut + 1 : cut);
    }
    // The rest goes in even when empty, so an empty string in the text stays a blank line.
    lines.push_back(rest);
  }
  return lines;
}

// A value as people read it in the box: quoted, its padding trimmed.
std::string quoted(std::string_view value) {
  return std::string("\"").append(settings::trim_right(value)).append("\"");
}

// Bytes a shell takes as they stand; anything else is quoted.
bool plain_for_shell(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view(":,._/+=-").find(c) != std::string_view::npos;
}

std::string shell_word(std::string_view word) {
  // An empty word is not taken as it stands. It becomes '' so that the shell still sees an
  // argument.
  if (!word.empty() && std::all_of(word.begin(), word.end(), plain_for_shell)) return std::string(word);
  std::string q = "'";
  // A quote inside the word closes the quoting, adds an escaped quote and reopens it: it's becomes
  // 'it'\''s'.
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

void show_text_box(const Session& session, const std::vector<std::string>& text) {
  const con::SavedScreen saved = con::save_screen();
  std::vector<std::string> lines = wrapped(text);
  // At most 23 - 8 - 1 = 14 lines; any beyond that are dropped.
  lines.resize(std::min<std::size_t>(lines.size(), last_box_bottom - box_top - 1));
  // One line each for the top and bottom borders, so 14 lines put the bottom on row 23.
  const con::Rect area{box_left, box_top, box_right, box_top + static_cast<int>(lines.size()) + 1};
  con::draw_box({.area = area, .shadow = true, .colours = {.fg = text_fg, .bg = text_bg}});
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The first line, the title, is drawn in colour 15 and the rest in the text colour.
    con::put_cells(text_left, box_top + 1 + static_cast<int>(i), lines[i], i == 0 ? 15 : text_fg, text_bg);
  }
  con::show_cursor(false);
  show_help(session, "Any key closes this box");
  // A click anywhere in the box counts as Esc. Whatever key comes, the saved screen is put back.
  read_key(box_clicks(area, {{area, {keys::esc}}}));
  con::restore_screen(saved);
}

std::string set_command(const Session& session, const settings::Setting& s) {
  std::string value(settings::trim_right(session.values.line(s.line)));
  // The flag masks' square has a stand-in that any keyboard types.
  if (s.kind == settings::Kind::flag_mask) std::replace(value.begin(), value.end(), '\xFE', settings::mask_no_change_stand_in);
  std::string line = "configrw ";
  // The path is given with -f only when it differs from settings::file_name.
  if (session.path != settings::file_name) line += "-f " + shell_word(session.path) + " ";
  // The name and value are quoted as one word, so a value with blanks stays one argument.
  return line + "set " + shell_word(std::string(s.name) + "=" + value);
}

std::vector<std::string> mask_editor_help() {
  std::string characters;
  for (const settings::MaskCharacter& m : settings::mask_characters) {
    if (!characters.empty()) characters += "   ";
    characters += m.ch;
    if (m.ch == settings::mask_characters[0].ch) characters += std::string(" (or ") + settings::mask_no_change_stand_in + ")";
    characters.append(" ").append(m.meaning);
  }
  return {"Flag mask: eight positions, each telling the add-on what to do with its flag:",
          characters,
          "Typing 1, 0, T or - sets the position under the cursor and moves right; Space steps it "
          "through the four. Left and Right move along the mask. Enter, or Right past the last "
          "position, ends the edit; Esc puts the mask back as it was when the edit began.",
          "Any key closes this box."};
}

std::vector<std::string> setting_help(const Session& session, const settings::Setting& s) {
  std::vector<std::string> text = {
      std::string(s.name) + ": " + std::string(s.plain),
      "Takes " + settings::takes_text(s) + "; the default is " + settings::shown_default(s) + ".",
      "Now " + quoted(session.values.line(s.line)) + "; " + session.path + " holds " +
          quoted(session.loaded.values.line(s.line)) + " on line " + std::to_string(s.line) + ".",
  };
  // The line about the typed value appears only when convention_warning finds something wrong.
  if (std::optional<std::string> warning = convention_warning(s, session.values.line(s.line))) {
    text.push_back("Typed value: " + *warning + ".");
  }
  for (const settings::Finding& f : session.findings) {
    // Every finding from reading the file on this setting's line gets a line of its own.
    if (f.line == s.line) text.push_back("When read: " + f.text + ".");
  }
  text.push_back("From the shell: " + set_command(session, s));
  text.push_back("");
  text.push_back("Enter: change it   F3: the file's value   F4: the default");
  text.push_back("F2: the changes since the file was read   Esc: back to the bar");
  text.push_back("Any key closes this box.");
  return text;
}

std::vector<std::string> bar_help_text(const Session& session) {
  std::vector<std::string> text = {"The menu bar"};
  // The line about what the item opens appears only when item_opens returns something.
  if (const std::string_view opens = item_opens(session.selections.item); !opens.empty()) {
    text.push_back("The selected item opens " + std::string(opens) + ".");
  }
  text.insert(text.end(), {
      "",
      "\x1B\x1A: move along the bar   Enter or \x19: open the selected item",
      "S D O B: open Security, Long Distance, Modem or Behavior",
      "E or Esc: EXIT/Save, which saves " + session.path + " and ends",
      "Ctrl-C: leave at once without saving   Ctrl-Z: suspend",
      "F2: every change since the file was read, to put back one or all",
      "In a screen: \x18\x19 choose a row, Enter changes it, F3 puts back the file's value, "
      "F4 the default, F1 or ? tells about the row, Esc goes back to the bar.",
      "Any key closes this box.",
  });
  return text;
}

}  // namespace screens
