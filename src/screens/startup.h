// The picture the editor starts on, under the menu bar.
#pragma once

#include <string>
#include <string_view>

namespace screens {

// The title box's text, naming the file edited at `path` (cut at its start
// with "..." when it does not fit).
std::string banner(std::string_view path);

// The background box over the screen and the title box with the banner.
void draw_startup_picture(std::string_view path);

}  // namespace screens
