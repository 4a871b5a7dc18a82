// Boxes that report on the settings file: a save that failed, a save that
// was held back, and what was found when the file was read.
#include <string>
#include <string_view>
#include <vector>

#include "console/boxes.h"
#include "console/console.h"
#include "screens/help_line.h"
#include "screens/screens.h"
#include "screens/whole_keys.h"

namespace screens {

namespace {

constexpr int text_width = 50;

// Splits text into lines of at most `width` characters, at blanks where it
// can; a word longer than a line is cut.
std::vector<std::string> wrap(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::size_t take = text.size();
    if (take > width) {
      const std::size_t blank = text.substr(0, width + 1).rfind(' ');
      take = blank == std::string_view::npos || blank == 0 ? width : blank;
    }
    lines.emplace_back(text.substr(0, take));
    text.remove_prefix(take);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  return lines;
}

// Yellow on red like the title box: these boxes report a fault. The title
// on row 2, the text in white from row 3, the keys on the last rows.
void draw_report(const Session& session, std::string_view title, std::string_view text,
                 const std::vector<std::string_view>& keys_help) {
  const std::vector<std::string> lines = wrap(text, text_width);
  const int text_rows = std::max<int>(1, static_cast<int>(lines.size()));
  // Room for one blank row between the text and the keys, as in the
  // smallest box.
  const int height = 2 + text_rows + 1 + static_cast<int>(keys_help.size()) + 1;
  con::draw_box({.area = {.left = 13, .top = 12, .right = 66, .bottom = 12 + height - 1},
                 .shadow = true,
                 .colours = {.fg = 14, .bg = 4}});
  con::gotoxy(3, 2);
  con::cprintf("%s", std::string(title).c_str());
  con::textcolor(15);
  int row = 3;
  for (const std::string& line : lines) {
    con::gotoxy(3, row++);
    con::cprintf("%-50.50s", line.c_str());
  }
  con::textcolor(14);
  row = 3 + text_rows + 1;
  for (std::string_view help : keys_help) {
    con::gotoxy(3, row++);
    con::cprintf("%s", std::string(help).c_str());
  }
  con::show_cursor(false);
  show_help(session, keys_help.front());
}

SaveChoice ask(const Session& session, std::string_view title, std::string_view reason, std::string_view enter_does) {
  const std::string first = "Enter: " + std::string(enter_does);
  const std::string keys_line = first + std::string(first.size() < 22 ? 22 - first.size() : 1, ' ') +
                                "Esc: leave without saving";
  draw_report(session, title, reason, {keys_line, "Any other key: back to the menu, edits kept"});
  switch (read_whole_key()) {
    case keys::enter:
      return SaveChoice::retry;
    case keys::esc:
      return SaveChoice::leave;
    default:
      return SaveChoice::back_to_menu;
  }
}

}  // namespace

SaveChoice save_failed(const Session& session, std::string_view reason) {
  return ask(session, "Cannot save " + session.path, reason, "try again");
}

SaveChoice save_held_back(const Session& session, std::string_view reason) {
  return ask(session, session.path + " was not saved", reason, "replace it");
}

SaveChoice save_refused(const Session& session, std::string_view reason) {
  draw_report(session, "Cannot save " + session.path, reason, {"Esc: leave without saving"});
  while (read_whole_key() != keys::esc) {
  }
  return SaveChoice::leave;
}

void file_notice(const Session& session, std::string_view title, std::string_view text) {
  draw_report(session, title, text, {"Any key: on to the menu"});
  read_whole_key();
}

}  // namespace screens
