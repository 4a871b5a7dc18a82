/*
 * Erases one typed character from a string and from the console.
 */
#include "console/text_edit.h"

#include "console/console.h"

namespace con {

void erase_last(std::string& text) {
  if (text.empty()) return;
  text.pop_back();
  putch(8);
  putch(' ');
  putch(8);
}

}  // namespace con
