// The screens the menu opens. Each runs until it ends and says how (Next);
// none of them opens another, so the menu loop walks the chain of neighbours.
#pragma once

#include <string_view>

#include "screens/next.h"
#include "screens/session.h"

namespace screens {

Next about_box(Session& session);             // item 1
Next security_screen(Session& session);       // item 2
Next long_distance_screen(Session& session);  // item 3
Next modem_screen(Session& session);          // item 4
Next behavior_screen(Session& session);       // item 5

// After a save of the session's file that failed or was held back, what the
// operator chose in the box that gives the reason: Enter (try again, or
// replace the file), Esc (leave without saving) or any other key (back to
// the menu).
enum class SaveChoice { retry, leave, back_to_menu };
SaveChoice save_failed(const Session& session, std::string_view reason);
// The file changed since it was read, or could not be read at all.
SaveChoice save_held_back(const Session& session, std::string_view reason);
// No save can go where the file is; the operator may only leave.
SaveChoice save_refused(const Session& session, std::string_view reason);

// Tells the operator something about the settings file; any key goes on.
void file_notice(const Session& session, std::string_view title, std::string_view text);
// Tells the operator what reading the file found, in short; Enter opens the
// whole list of the session's findings, any other key goes on.
void findings_notice(const Session& session, std::string_view title, std::string_view text);
// The session's findings, one a line as check prints them, in a box that
// scrolls with the arrows, PgUp, PgDn, Home and End; any other key closes it.
void findings_list(const Session& session);

}  // namespace screens
