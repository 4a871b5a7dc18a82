// The screens the menu opens. Each runs until it ends and says how (Next);
// none of them opens another, so the menu loop walks the chain of neighbours.
#pragma once

#include <string_view>

#include "screens/state.h"

namespace screens {

Next about_box();              // item 1
Next security_screen();        // item 2
Next long_distance_screen();   // item 3
Next modem_screen();           // item 4
Next behavior_screen();        // item 5

// After a failed save: what the operator chose in the box that gives the reason.
enum class SaveChoice { retry, leave, back_to_menu };
SaveChoice save_failed(std::string_view reason);

}  // namespace screens
