#include "console/boxes.h"
#include "console/console.h"

namespace con {

namespace {

constexpr unsigned short standard_shape = 0x0607;
constexpr unsigned short hidden_bit = 0x2000;

// The one place a shape reaches the display: through the screen it is shown.
void apply_shape(unsigned short shape) {
  state.cursor_shape = shape;
  state.screen.cursor_visible = (shape & hidden_bit) == 0;
  ++state.shape_sets;
}

}  // namespace

unsigned short cursor(int flag) {
  if (flag == state.last_flag) return state.cursor_shape;
  unsigned short before = state.cursor_shape;
  unsigned short shape;
  switch (flag) {
    case -1:
      shape = standard_shape;
      break;
    case 0:
      shape = before | hidden_bit;
      break;
    case 1:
      shape = before & ~hidden_bit;
      break;
    default:
      return 0;
  }
  apply_shape(shape);
  state.last_flag = flag;
  return before;
}

}  // namespace con
