#include "screens/help_line.h"

#include <optional>

#include "console/console.h"
#include "settings/record.h"

namespace screens {

namespace {

constexpr int help_row = 25;
// White on light grey like the rows of the settings boxes: moving along
// them leaves the terminal in those colours or one step from them, so the
// line's changes go out with no colour change of their own, a saving on
// every key over a slow line. The mark white on red like the selected item.
constexpr int text_fg = 15, text_bg = 7, mark_fg = 15, mark_bg = 4;

std::string_view what_enter_does(settings::Kind kind) {
  switch (kind) {
    case settings::Kind::words:
      return "Enter: next";
    case settings::Kind::flag_mask:
      return "Enter: edit";
    case settings::Kind::number:
    case settings::Kind::time:
    case settings::Kind::modem_string:
      return "Enter: type";
    case settings::Kind::carried:
      break;
  }
  return "";
}

// The help line goes over the wire as the cells that differ from the last
// one, and moving along a box's rows changes the setting but seldom the
// keys or the kind of value: so the keys come first, where they stay put,
// and labels end at one column, where those that end alike ("security
// level", "time") leave their ends in place. On a line too long for that
// the label starts right after the keys, where labels that start alike
// ("Dial") leave their starts in place.
constexpr std::size_t label_end = 24;

std::string with_keys_first(std::string_view keys, std::string_view label, const std::string& rest) {
  std::string line = std::string(keys) + "  ";
  const std::size_t pad = label.size() < label_end ? label_end - label.size() : 0;
  if (line.size() + pad + label.size() + 2 + rest.size() <= help_text_width) line.append(pad, ' ');
  return line.append(label).append(": ").append(rest);
}

}  // namespace

// A blank, the text, then the mark's place up to the screen's edge.
static_assert(1 + help_text_width + unsaved_mark.size() == con::screen_cols);

void show_help(const Session& session, std::string_view text) {
  std::string line(1, ' ');
  line.append(text);
  line.resize(1 + help_text_width, ' ');
  con::put_cells(1, help_row, line, text_fg, text_bg);
  const int mark_column = 2 + help_text_width;
  if (!settings::same_values(session.values, session.loaded.values)) {
    con::put_cells(mark_column, help_row, unsaved_mark, mark_fg, mark_bg);
  } else {
    con::put_cells(mark_column, help_row, std::string(unsaved_mark.size(), ' '), text_fg, text_bg);
  }
}

std::string row_help(const settings::Setting& s, std::string_view value, bool mended) {
  const std::string start = std::string(s.plain) + ": ";
  if (mended) return start + "not recognised; the default " + settings::shown_default(s) + " was put back";
  if (s.kind == settings::Kind::words && !settings::word_index(s, value)) {
    if (const std::optional<std::size_t> at = settings::word_in_any_case(s, value)) {
      return start + std::string(settings::trim_right(value)) + " recognised as " + std::string(s.words[*at].word) +
             ". " + std::string(what_enter_does(s.kind));
    }
    return start + "not recognised; Enter puts back the default " + settings::shown_default(s);
  }
  return with_keys_first(what_enter_does(s.kind), s.plain, settings::takes_text(s) + "; default " + settings::shown_default(s));
}

std::string typing_help(const settings::Setting& s) {
  const std::string fit = std::to_string(s.width) + " characters fit";
  if (s.kind == settings::Kind::modem_string) {
    return "Enter: done  Backspace: erase  Esc: cancel  " + fit + ", | added";
  }
  return "Enter, Space: done  Backspace: erase  Esc: cancel  " + fit;
}

// Every key has to fit in the line's 70 columns, so the characters go one
// blank apart and the arrows are left to the F1 box.
std::string mask_help() {
  std::string text = "Enter: done  Esc: undo  ";
  for (const settings::MaskCharacter& m : settings::mask_characters) {
    if (m.ch != settings::mask_characters[0].ch) text += ' ';
    text += m.ch;
    if (m.ch == settings::mask_characters[0].ch) text += std::string("/") + settings::mask_no_change_stand_in;
    text.append(" ").append(m.meaning);
  }
  return text + ": type/Space";
}

}  // namespace screens
