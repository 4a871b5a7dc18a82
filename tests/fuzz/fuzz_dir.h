// A scratch directory shared by all runs of one fuzzing process.
#pragma once

namespace fuzz {

// Makes a private scratch directory the current one (once per process); it
// is removed when the process ends normally.
void enter_scratch_dir();

// Aborts unless the file is exactly 22 lines, each ending in CR LF, with no
// other CR LF or LF inside.
void check_well_formed_file(const char* path);

}  // namespace fuzz
