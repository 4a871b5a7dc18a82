// Reading keys on the screens, where an extended key acts as one key.
#pragma once

#include "console/key_codes.h"

namespace screens {

namespace keys = con::keys;

// Reads one key; for an extended key, the 0 is read away and the scan code
// returned.
int read_whole_key();

}  // namespace screens
