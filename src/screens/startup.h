// The picture the editor starts on, under the menu bar.
#pragma once

namespace screens {

// The background box over the screen and the title box with the banner.
void draw_startup_picture();

}  // namespace screens
