// The editor as a whole: start-up screen, menu bar, screens and EXIT/Save.
#pragma once

#include <ostream>

#include "console/devices.h"

namespace rw {

// Runs the editor from the start-up screen until it ends and returns the exit
// status: 0 after EXIT/Save, 1 when the operator leaves after a failed save,
// or the status of a session the keyboard ended (con::SessionEnded).
// The farewell line goes to `out` and failure lines to `err`, both after the
// display has been closed.
int run(con::Keyboard& keyboard, con::Display& display, std::ostream& out, std::ostream& err);

}  // namespace rw
