// The keys that explain and undo, on the bar and on the settings screens,
// where no key had a meaning before: F1 and ? open the help box, F2 the
// list of changes, and on a settings row F3 puts back the file's value and
// F4 the default.
#pragma once

#include <string>

#include "screens/session.h"
#include "screens/whole_keys.h"
#include "settings/catalog.h"

namespace screens {

// True when `key` was one of them and has been acted on.
bool take_bar_help_key(WholeKey key, Session& session);
bool take_row_help_key(WholeKey key, const settings::Setting& s, Session& session);

// The help line on a settings row: what is wrong with a typed value, or else
// the row's help; then the keys above, as many as fit.
std::string settings_row_help(const settings::Setting& s, const Session& session, bool mended);

}  // namespace screens
