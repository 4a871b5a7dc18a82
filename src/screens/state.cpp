/*
 * The run's single EditorState; reset() reassigns it default values.
 */
#include "screens/state.h"

namespace screens {

EditorState editor;

void reset() { editor = EditorState{}; }

}  // namespace screens
