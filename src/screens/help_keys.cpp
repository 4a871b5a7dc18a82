/*
 * Acts on the help and undo keys. It returns true when it has taken the key, so the caller does
 * nothing more with that key. settings_row_help builds the row's help line: a warning about a
 * typed value comes before the ordinary help, followed by the longest list of keys that fits.
 */
#include "screens/help_keys.h"

#include <optional>

#include "screens/changes_box.h"
#include "screens/help_box.h"
#include "screens/help_line.h"
#include "screens/typed_warning.h"

namespace screens {

bool take_bar_help_key(WholeKey key, Session& session) {
  if (asks_for_help(key)) {
    show_text_box(session, bar_help_text(session));
  } else if (key.is(keys::f2)) {
    show_changes(session);
  } else {
    return false;
  }
  return true;
}

bool take_row_help_key(WholeKey key, const settings::Setting& s, Session& session) {
  if (asks_for_help(key)) {
    show_text_box(session, setting_help(session, s));
  } else if (key.is(keys::f2)) {
    show_changes(session);
  } else if (key.is(keys::f3)) {
    // F3 copies the file's value for this line back into the value now; F4 does the same with the
    // default.
    s.value(session.values).assign(session.loaded.values.line(s.line));
  } else if (key.is(keys::f4)) {
    s.value(session.values).assign(s.default_value);
  } else {
    return false;
  }
  return true;
}

std::string settings_row_help(const settings::Setting& s, const Session& session, bool mended) {
  const std::string_view value = session.values.line(s.line);
  const std::optional<std::string> warning = convention_warning(s, value);
  const std::string text = warning ? *warning : row_help(s, value, mended);
  // The fullest that fits; the help box names them all.
  for (const std::string_view keys : {"  F1/?: help  F3: file's  F4: default", "  F1/?: help"}) {
    // Tries the full list of keys first, then the short one. If neither fits, the text goes
    // without any keys.
    if (text.size() + keys.size() <= static_cast<std::size_t>(help_text_width)) return text + std::string(keys);
  }
  return text;
}

}  // namespace screens
