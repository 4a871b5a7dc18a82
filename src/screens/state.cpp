#include "screens/state.h"

namespace screens {

State state;

void reset() { state = State{}; }

}  // namespace screens
