#include "screens/whole_keys.h"

#include <utility>

#include "console/console.h"

namespace screens {

int read_whole_key(const con::ClickMap& clicks) {
  int key = con::getch(clicks);
  return key == 0 ? con::getch(clicks) : key;
}

std::vector<int> presses(int scan, int count) {
  std::vector<int> codes;
  for (int i = 0; i < count; ++i) codes.insert(codes.end(), {0, scan});
  return codes;
}

con::ClickMap box_clicks(const con::Rect& box, std::vector<con::ClickTarget> inside) {
  inside.push_back({box, {}});
  return con::ClickMap{std::move(inside), {keys::esc}, false};
}

}  // namespace screens
