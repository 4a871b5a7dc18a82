// The boxes that open over a screen and leave it exactly as it was when they
// close: the help for where the operator is (F1 or ?), and the list of the
// changes since the file was read (F2), from which they can be put back.
#pragma once

#include <string>
#include <vector>

#include "screens/session.h"
#include "settings/catalog.h"

namespace screens {

// A box of text, wrapped to its width, over the work area; any key or click
// closes it.
void show_text_box(const Session& session, const std::vector<std::string>& text);

// What the help box says of a setting: its name as the command line knows
// it, what it takes, its default, its value now and in the file, its line,
// what is wrong with it, the shell line that sets it, and the keys.
std::vector<std::string> setting_help(const Session& session, const settings::Setting& s);

// What the help box says on the bar: what the selected item opens and the
// bar's keys.
std::vector<std::string> bar_help_text(const Session& session);

// The shell line that gives the setting the value it has now.
std::string set_command(const Session& session, const settings::Setting& s);

}  // namespace screens
