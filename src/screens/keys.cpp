/*
 * Reads one key, dropping an extended key's leading 0.
 */
#include "screens/keys.h"

#include "console/console.h"

namespace screens {

int read_whole_key() {
  int key = con::getch();
  return key == 0 ? con::getch() : key;
}

}  // namespace screens
