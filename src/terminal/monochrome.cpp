#include "terminal/monochrome.h"

namespace term {

// Red is the editor's highlight: the selected bar item and row, the input
// fields and the title. Reverse video keeps them standing out. Bright text
// (the hot-key letters among the bar's black ones, the box frames and rows)
// shows bold, so dark and light text on one background stay apart. Every
// other difference between backgrounds is dropped: the frames still mark
// where a box stands.
Look look_of(Pen pen) { return Look{.bold = pen.fg >= 8, .reverse = (pen.bg & 7) == 4}; }

}  // namespace term
