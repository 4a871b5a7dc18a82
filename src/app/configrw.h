// The editor as a whole: the start-up screen, the menu loop that runs the
// screens, and EXIT/Save.
#pragma once

#include <ostream>
#include <string>

#include "console/devices.h"
#include "screens/session.h"
#include "settings/file.h"

namespace rw {

// Runs the editor on a new session, from the start-up screen until it ends,
// and returns the exit status: 0 after EXIT/Save, 1 when the operator leaves
// after a failed save, or the status of a session the keyboard ended
// (con::SessionEnded). The farewell line goes to `out` and failure lines to
// `err`, both after the display has been closed. The session's path is the
// settings file to edit; what the run leaves in the session stays there for
// the caller to look at. `backup`: whether EXIT/Save keeps the bytes it
// replaces beside the file.
int run(screens::Session& session, con::Keyboard& keyboard, con::Display& display, std::ostream& out,
        std::ostream& err, posix::Backup backup = posix::Backup::keep);

// The same on a session of its own, editing `file`.
int run(con::Keyboard& keyboard, con::Display& display, std::ostream& out, std::ostream& err,
        const std::string& file = settings::file_name, posix::Backup backup = posix::Backup::keep);

}  // namespace rw
