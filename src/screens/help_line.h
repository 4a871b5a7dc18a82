// The help line on row 25, below the screens: what the keys do where the
// operator is, and at its right end a mark while the values on screen differ
// from the file's. A terminal of 24 rows simply does not show it.
#pragma once

#include <string>
#include <string_view>

#include "screens/session.h"
#include "settings/catalog.h"

namespace screens {

// Columns of row 25 that the text may fill; the mark comes after them.
inline constexpr int help_text_width = 70;
inline constexpr std::string_view unsaved_mark = " unsaved ";

// Draws the help line: `text` cut to its width, then the mark while the
// session's values differ from those of the file it loaded or saved.
void show_help(const Session& session, std::string_view text);

// On a settings row holding `value`: the setting in a line, its default and
// what Enter does there; for a word in another case, which word it was
// recognised as; or, for a word the editor does not write, that it was not
// recognised (and, once Enter `mended` it, that the default was put back).
std::string row_help(const settings::Setting& s, std::string_view value, bool mended);
// While a value is typed: how many characters fit and the editing keys.
std::string typing_help(const settings::Setting& s);
// In the flag-mask editor: the mask characters, typed or stepped to with
// Space, and the keys.
std::string mask_help();

}  // namespace screens
