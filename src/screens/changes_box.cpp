/*
 * Lists each setting whose current line differs from the line read from the file, and lets the
 * user put one or all of them back. show_changes saves the screen, draws the box and restores the
 * screen on close. run_list recomputes the list after every key, so put-back entries drop out, and
 * ListPlace keeps the selection in view. Q followed by Y ends the session unsaved by throwing
 * SessionEnded.
 */
#include "screens/changes_box.h"

#include <algorithm>
#include <optional>

#include "console/boxes.h"
#include "console/console.h"
#include "console/saved_screen.h"
#include "screens/help_box.h"
#include "screens/help_line.h"
#include "screens/typed_warning.h"
#include "screens/whole_keys.h"

namespace screens {

namespace {

// Within rows 1-24 with its shadow, like the help box.
constexpr con::Rect area{3, 8, 77, 23};
constexpr int text_left = area.left + 2;
// Text runs from column 5 to column 75, leaving a blank column inside each border: 77 - 3 - 3 =
// 71.
constexpr std::size_t text_width = area.right - area.left - 3;
constexpr int first_entry_row = area.top + 2;
// Below the entries: the selected entry's warning, then the keys.
constexpr int warning_row = area.bottom - 2, keys_row = area.bottom - 1;
// Entries take rows 10 to 20, so 11 show at once.
constexpr int visible_entries = warning_row - first_entry_row;
constexpr int text_fg = 0, text_bg = 3, selected_fg = 15, selected_bg = 4, title_fg = 15;

constexpr std::string_view keys_text = "\x18\x19 Enter: put back  A: put all back  Q: leave, no save  Esc: close";

void put_line(int row, std::string text, int fg, int bg) {
  text.resize(text_width, ' ');
  con::put_cells(text_left, row, text, fg, bg);
}

// A value that trim_right leaves empty shows as "(empty)", so an entry never ends blank.
std::string shown(std::string_view value) {
  const std::string_view v = settings::trim_right(value);
  return v.empty() ? "(empty)" : std::string(v);
}

// Where the list is in the box: the selected entry and the first shown.
struct ListPlace {
  int selected = 0;
  int first = 0;

  // Keeps the selection in the list and in view.
  void fit(int count) {
    // For example, with 30 entries, selected 15 and first 0, first becomes 5, which puts the
    // selection on the last visible row; Up past the top clamps selected back to 0.
    selected = std::clamp(selected, 0, std::max(count - 1, 0));
    first = std::clamp(first, std::max(selected - visible_entries + 1, 0), selected);
  }
};

void draw_list(const Session& session, const std::vector<const settings::Setting*>& changed, const ListPlace& place) {
  put_line(area.top + 1, "Changed since " + session.path + " was read (the file's value \x1A now):", title_fg, text_bg);
  const int count = static_cast<int>(changed.size());
  for (int i = 0; i < visible_entries; ++i) {
    const int at = place.first + i;
    std::string line = at < count ? change_line(session, *changed[static_cast<std::size_t>(at)]) : "";
    // Arrows at the right edge say the list goes on past the box.
    line.resize(text_width - 1, ' ');
    if (i == 0 && place.first > 0) line += '\x18';
    if (i == visible_entries - 1 && place.first + visible_entries < count) line += '\x19';
    const bool selected = at == place.selected;
    put_line(first_entry_row + i, line, selected ? selected_fg : text_fg, selected ? selected_bg : text_bg);
  }
  // Needs a non-empty list, which the loop condition in run_list ensures.
  const settings::Setting& s = *changed[static_cast<std::size_t>(place.selected)];
  const std::optional<std::string> warning = convention_warning(s, session.values.line(s.line));
  put_line(warning_row, warning ? "! " + *warning : "", text_fg, text_bg);
  put_line(keys_row, std::string(keys_text), text_fg, text_bg);
}

// Copies the value read from the file back into the current values, so the next pass of run_list
// no longer lists the setting.
void put_back(Session& session, const settings::Setting& s) {
  s.value(session.values).assign(session.loaded.values.line(s.line));
}

// Yes ends the session unsaved; any other key goes back to the list.
void ask_to_leave(const Session& session) {
  put_line(warning_row, "Leave without saving? " + session.path + " stays as it is.", 15, text_bg);
  put_line(keys_row, "Y: yes, leave   any other key: no", text_fg, text_bg);
  show_help(session, "Y: leave without saving  any other key: back to the list");
  const WholeKey key = read_key(box_clicks(area));
  // Y or y throws SessionEnded{1}, leaving through every caller; any other key returns, and the
  // next pass redraws the list.
  if (key.is_typed('Y') || key.is_typed('y')) throw con::SessionEnded{1};
}

// Returns when the box is to close; once the last change is put back, a
// box over it says so first.
void run_list(Session& session) {
  ListPlace place;
  // The list is recomputed after every key, so put-back entries drop out and fit() pulls the
  // selection back inside a shorter list.
  for (std::vector<const settings::Setting*> changed = changed_settings(session); !changed.empty();
       changed = changed_settings(session)) {
    place.fit(static_cast<int>(changed.size()));
    draw_list(session, changed, place);
    show_help(session, keys_text);
    con::ClickMap clicks = box_clicks(area);
    clicks.wheel = true;
    const WholeKey key = read_key(clicks);
    if (key.is(keys::up)) --place.selected;
    if (key.is(keys::down)) ++place.selected;
    if (key.is(keys::page_up)) place.selected -= visible_entries;
    if (key.is(keys::page_down)) place.selected += visible_entries;
    if (key.is_typed(keys::enter)) put_back(session, *changed[static_cast<std::size_t>(place.selected)]);
    if (key.is_typed('A') || key.is_typed('a')) {
      for (const settings::Setting* s : changed) put_back(session, *s);
    }
    if (key.is_typed('Q') || key.is_typed('q')) ask_to_leave(session);
    // Esc closes the box at once; only a list emptied by put-backs reaches the text box below.
    if (key.is_typed(keys::esc)) return;
  }
  show_text_box(session, {"Nothing has changed since " + session.path + " was read.", "Any key closes this box."});
}

}  // namespace

std::vector<const settings::Setting*> changed_settings(const Session& session) {
  std::vector<const settings::Setting*> changed;
  // Settings come in table order and are compared by their line in the current and the loaded
  // values.
  for (const settings::Setting& s : settings::table) {
    if (session.values.line(s.line) != session.loaded.values.line(s.line)) changed.push_back(&s);
  }
  return changed;
}

std::string change_line(const Session& session, const settings::Setting& s) {
  std::string line(s.name);
  // The name is padded or cut to 14 columns so the values line up; "language" gets six spaces.
  line.resize(14, ' ');
  line += shown(session.loaded.values.line(s.line)) + " \x1A " + shown(session.values.line(s.line));
  if (convention_warning(s, session.values.line(s.line))) line += "  !";
  return line;
}

void show_changes(Session& session) {
  if (changed_settings(session).empty()) {
    show_text_box(session, {"Nothing has changed since " + session.path + " was read.", "Any key closes this box."});
    return;
  }
  // Because the screen is saved before drawing, it comes back with its cursor shown or hidden as
  // before, which undoes show_cursor(false).
  const con::SavedScreen saved = con::save_screen();
  con::draw_box({.area = area, .shadow = true, .colours = {.fg = text_fg, .bg = text_bg}});
  con::show_cursor(false);
  run_list(session);
  con::restore_screen(saved);
}

}  // namespace screens
