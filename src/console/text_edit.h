// Editing shared by token and line input.
#pragma once

#include <string>

namespace con {

// Erases the last typed character, from the text and from the screen
// (back, blank, back). Does nothing when the text is empty.
void erase_last(std::string& text);

}  // namespace con
