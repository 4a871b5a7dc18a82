#include "screens/keys.h"

#include "console/console.h"

namespace screens::keys {

int read_whole() {
  int key = con::getch();
  return key == 0 ? con::getch() : key;
}

}  // namespace screens::keys
