// What Enter does on a settings row, one action per kind of setting: step a
// word, type a word or a modem string, edit a flag mask.
#pragma once

#include "screens/field_list.h"

namespace screens {

// Acts on the row shown on `box_row` of the box. May set the screen's key
// variable: 0 keeps the screen open, 13 left standing ends it (unless the
// screen clears its key after every pass).
void act_on_row(const FieldList& screen, const Row& row, int box_row, int& key);

}  // namespace screens
