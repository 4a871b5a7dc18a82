/*
 * Turns a mouse event into keys under a click map. A wheel turn becomes the two-code Up or Down
 * only when the map allows it. A click takes the keys of the first target holding it, else the
 * map's elsewhere keys.
 */
#include "console/clicks.h"

#include "console/key_codes.h"

namespace con {

std::vector<int> keys_for(const ClickMap& map, const MouseEvent& event) {
  switch (event.kind) {
    case MouseEvent::Kind::wheel_up:
      return map.wheel ? std::vector<int>{0, keys::up} : std::vector<int>{};
    case MouseEvent::Kind::wheel_down:
      return map.wheel ? std::vector<int>{0, keys::down} : std::vector<int>{};
    case MouseEvent::Kind::click:
      break;
  }
  for (const ClickTarget& target : map.targets) {
    if (target.area.holds(event.x, event.y)) return target.keys;
  }
  return map.elsewhere;
}

}  // namespace con
