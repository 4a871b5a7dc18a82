// The backup a save keeps beside the settings file, and putting it back.
#pragma once

#include "posix/atomic_replace.h"
#include "settings/file.h"

namespace settings {

// Puts the backup (lock.backup_file()) in place of the file, under the
// lock already held, with every check a save makes of the file; with
// Backup::keep the file it replaces becomes the new backup, so that a
// second restore undoes the first. A backup that is missing, not a regular
// file or a link is not used (failed). Unchanged when the file already
// holds the backup's bytes.
SaveResult restore(posix::ReplaceLock& lock, posix::Backup backup);

}  // namespace settings
