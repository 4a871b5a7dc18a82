// The commands that work on the settings file without a screen: show, get,
// set, check and names. Each reads the file afresh; set saves it the way
// EXIT/Save does.
#pragma once

#include <ostream>

#include "app/options.h"

namespace rw {

// Runs the command of `options` (not the editor, --help or --version) and
// returns the exit status: 0 done or clean, 1 a refused value, findings, an
// unreadable file or a failed save, 2 wrong usage. Plain output is in UTF-8
// when `utf8`, else in ASCII.
int run_command(const Options& options, std::ostream& out, std::ostream& err, bool utf8);

}  // namespace rw
