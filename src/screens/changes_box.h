// The list of the settings changed since the file was read (F2): each one's
// file value and value now, and what is wrong with a typed value. From it
// the operator puts one change back or all of them, or leaves without
// saving.
#pragma once

#include <string>
#include <vector>

#include "screens/session.h"
#include "settings/catalog.h"

namespace screens {

// The settings whose values differ from the file's, in the order of the
// screens.
std::vector<const settings::Setting*> changed_settings(const Session& session);

// The line the box shows for a changed setting.
std::string change_line(const Session& session, const settings::Setting& s);

// Runs the box until it closes; the screen is then as it was. Leaving
// without saving, once confirmed, ends the session with status 1 and the
// file untouched (con::SessionEnded).
void show_changes(Session& session);

}  // namespace screens
