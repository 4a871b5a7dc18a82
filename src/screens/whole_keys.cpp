/*
 * Reads keys as whole keys, passing clicks through a ClickMap, and builds the key sequences that
 * clicks stand for.
 */
#include "screens/whole_keys.h"

#include <utility>

#include "console/console.h"

namespace screens {

WholeKey read_key(const con::ClickMap& clicks) {
  const int key = con::getch(clicks);
  return key == 0 ? WholeKey{con::getch(clicks), true} : WholeKey{key, false};
}

int read_whole_key(const con::ClickMap& clicks) { return read_key(clicks).code; }

std::vector<int> presses(int scan, int count) {
  std::vector<int> codes;
  // Each press is a 0 followed by the scan code, as getch gives extended keys.
  for (int i = 0; i < count; ++i) codes.insert(codes.end(), {0, scan});
  return codes;
}

con::ClickMap box_clicks(const con::Rect& box, std::vector<con::ClickTarget> inside) {
  // The whole box goes last, with no keys, after the targets inside it.
  inside.push_back({box, {}});
  return con::ClickMap{std::move(inside), {keys::esc}, false};
}

}  // namespace screens
