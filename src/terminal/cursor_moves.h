// Cursor movement: the shortest sequence between two cells of the screen.
// Rows and columns count from 0. Autowrap is off, so no move ever wraps.
#pragma once

#include <string>

#include "terminal/profile.h"

namespace term {

// Where the terminal's cursor stands; -1 where that is not known (after a
// write into the last column the column is not known: terminals differ).
struct Place {
  int row = -1;
  int col = -1;
  bool operator==(const Place&) const = default;
};

// ESC [ n final, with n left out when it is 1 (the default of every
// sequence built with it).
std::string csi(int n, char final);

// Up or down within a column, from a known row.
std::string move_vertical(int from_row, int to_row);

// The shortest of an absolute move and the relative ones.
std::string cursor_move(Place from, Place to, const Profile& profile);

}  // namespace term
