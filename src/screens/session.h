// One run of the editor: the file it edits, the values on the screens, the
// file as it was read, and where the operator is on the bar and the screens.
// The app makes one for each run and passes it to every screen.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "screens/next.h"
#include "settings/file.h"
#include "settings/record.h"

namespace screens {

// Where the operator is: a screen reopens on the row it was left on.
struct Selections {
  int item = about;  // the bar's selected item
  // Selected rows, from 1.
  int security_row = 1, long_distance_row = 1, modem_row = 1, behavior_row = 1;
};

struct Session {
  explicit Session(std::string file = settings::file_name) : path(std::move(file)) {}

  std::string path;
  settings::Record values;   // what the screens show and change
  settings::Origin loaded;   // the file as read or last saved: its identity and values
  std::vector<settings::Finding> findings;  // what reading it found that the editor would not write
  Selections selections;
};

}  // namespace screens
