// The editor as a whole: start-up screen, menu bar, screens and EXIT/Save.
#pragma once

#include <ostream>
#include <string>

#include "console/devices.h"
#include "settings/file.h"

namespace rw {

// Runs the editor from the start-up screen until it ends and returns the exit
// status: 0 after EXIT/Save, 1 when the operator leaves after a failed save,
// or the status of a session the keyboard ended (con::SessionEnded).
// The farewell line goes to `out` and failure lines to `err`, both after the
// display has been closed. `file` is the settings file to edit; `backup`
// whether EXIT/Save keeps the bytes it replaces beside it.
int run(con::Keyboard& keyboard, con::Display& display, std::ostream& out, std::ostream& err,
        const std::string& file = settings::file_name, posix::Backup backup = posix::Backup::keep);

}  // namespace rw
