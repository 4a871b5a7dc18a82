// What Enter does on a settings row, one action per kind of setting: step a
// word, type a word or a modem string, edit a flag mask.
#pragma once

#include "screens/field_list.h"
#include "screens/session.h"

namespace screens {

// How the screen goes on after the action.
enum class AfterRow {
  go_on,
  default_put_back,  // the row held no word the editor writes; the help line says why
  back_to_menu,      // a typed word ended the screen (AfterWord::to_menu)
};

// Acts on the row shown on `box_row` of the box.
AfterRow act_on_row(const FieldList& screen, const Row& row, int box_row, Session& session);

}  // namespace screens
