// The commands that work with a second source of settings: import applies a
// JSON document as show --json prints it, diff compares with another file.
#pragma once

#include "app/commands.h"

namespace rw {

// import FILE (or - for standard input): the document's values checked as
// set checks them and saved all or none. 0 saved, 1 refused or not saved.
int import_document(const Context& c);

// diff OTHER: the settings whose values differ, as "-NAME=VALUE" (the file)
// and "+NAME=VALUE" (OTHER) lines under "--- FILE" and "+++ OTHER". 0 none
// differ, 1 some do, 2 when either file cannot be read or does not exist.
int diff_files(const Context& c);

}  // namespace rw
