// Boxes that report on the settings file: a save that failed, a save that
// was held back, and what was found when the file was read.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "console/boxes.h"
#include "console/console.h"
#include "screens/help_line.h"
#include "screens/screens.h"
#include "screens/whole_keys.h"
#include "settings/findings.h"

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

// The list of findings: a box over the work area below the bar, the title
// on its row 2, the lines from row 3, the keys on its last row.
constexpr con::Rect list_box{.left = 1, .top = 9, .right = 78, .bottom = 23};
constexpr int list_width = list_box.right - list_box.left - 3;
constexpr int list_rows = list_box.bottom - list_box.top - 3;
constexpr std::string_view list_keys = "\x18\x19 PgUp PgDn Home End: scroll  Other keys: menu";

// The findings as check prints them; a long one goes on, indented, on the
// lines below.
std::vector<std::string> finding_lines(const Session& session) {
  constexpr auto width = static_cast<std::size_t>(list_width);
  std::vector<std::string> lines;
  for (const settings::Finding& f : session.findings) {
    const std::string text = settings::finding_place(f, session.path) + ": " + f.text;
    const std::string first = wrap(text, width).front();
    lines.push_back(first);
    std::string_view rest = std::string_view(text).substr(first.size());
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    for (const std::string& more : wrap(rest, width - 2)) lines.push_back("  " + more);
  }
  return lines;
}

// Which lines the box shows, "3-13 of 40", or how many when it shows all.
std::string list_position(int top, int count) {
  if (count <= list_rows) return std::to_string(count) + (count == 1 ? " line" : " lines");
  return std::to_string(top + 1) + "-" + std::to_string(std::min(count, top + list_rows)) + " of " +
         std::to_string(count);
}

void draw_list(const Session& session, const std::vector<std::string>& lines, int top) {
  con::draw_box({.area = list_box, .shadow = true, .colours = {.fg = 14, .bg = 4}});
  const int count = static_cast<int>(lines.size());
  std::string title = std::to_string(session.findings.size()) +
                      (session.findings.size() == 1 ? " finding in " : " findings in ") + session.path;
  title.resize(std::min(title.size(), static_cast<std::size_t>(list_width)));
  con::gotoxy(3, 2);
  con::cprintf("%s", title.c_str());
  con::textcolor(15);
  for (int i = 0; i < list_rows && top + i < count; ++i) {
    con::gotoxy(3, 3 + i);
    con::cprintf("%s", lines[static_cast<std::size_t>(top + i)].c_str());
  }
  con::textcolor(14);
  const std::string position = list_position(top, count);
  std::string keys_line(list_keys);
  keys_line.resize(static_cast<std::size_t>(list_width) - position.size(), ' ');
  con::gotoxy(3, 3 + list_rows);
  con::cprintf("%s", (keys_line + position).c_str());
  con::show_cursor(false);
  show_help(session, list_keys);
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

void findings_notice(const Session& session, std::string_view title, std::string_view text) {
  draw_report(session, title, text, {"Enter: all the findings, one a line", "Any other key: on to the menu"});
  if (read_whole_key() == keys::enter) findings_list(session);
}

void findings_list(const Session& session) {
  const std::vector<std::string> lines = finding_lines(session);
  const int last_top = std::max(0, static_cast<int>(lines.size()) - list_rows);
  int top = 0;
  for (;;) {
    draw_list(session, lines, top);
    switch (read_whole_key()) {
      case keys::up:
        top = std::max(0, top - 1);
        break;
      case keys::down:
        top = std::min(last_top, top + 1);
        break;
      case keys::page_up:
        top = std::max(0, top - list_rows);
        break;
      case keys::page_down:
        top = std::min(last_top, top + list_rows);
        break;
      case keys::home:
        top = 0;
        break;
      case keys::end:
        top = last_top;
        break;
      default:
        return;
    }
  }
}

}  // namespace screens
