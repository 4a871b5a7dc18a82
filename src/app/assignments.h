// Values for the settings file from the command line, checked and saved all
// or none: what set does with its NAME=VALUE operands and import with a
// JSON document's values.
#pragma once

#include <string>
#include <vector>

#include "app/commands.h"
#include "posix/atomic_replace.h"
#include "settings/catalog.h"

namespace rw {

// One value for one setting.
struct Assignment {
  const settings::Setting* setting;
  std::string given;  // UTF-8, as typed; checked, and named in messages
  std::string value;  // code page 437, as it will be stored; filled by check_values
};

// Where the values come from. Typed on the command line, they are taken
// back as get and show print them in the locale (app/typed_value.h), ASCII
// stand-ins included; from a JSON document, which show --json prints with
// the exact characters in every locale, they are taken exactly.
enum class ValueSource { command_line, json };

// Checks every value as set does (--force in the options taking a number or
// a time that breaks its convention) and fills in what is stored; says on
// `err` what is wrong with each that is refused, and that nothing was set.
// True when all are taken.
bool check_values(const Context& c, std::vector<Assignment>& list, ValueSource source);

// Whether a save keeps the bytes it replaces beside the file: not with
// --no-backup.
posix::Backup backup_of(const Context& c);

// How long a writing command waits for another copy that holds the folder's
// lock: 10 s, or CONFIGRW_LOCK_WAIT seconds. It says so once when it waits.
posix::LockWait lock_wait(const Context& c);

// Writes the checked values into the settings file, its other lines as they
// are, and saves it atomically. Returns the exit status: 0 saved, 1 when the
// file could not be read or saved (it is then untouched).
int save_values(const Context& c, const std::vector<Assignment>& list);

}  // namespace rw
