#include "app/configrw.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/message_text.h"
#include "console/console.h"
#include "screens/help_keys.h"
#include "screens/help_line.h"
#include "screens/menu_bar.h"
#include "screens/screens.h"
#include "screens/startup.h"
#include "screens/whole_keys.h"
#include "settings/file.h"
#include "terminal/environment.h"

namespace rw {

namespace {

using screens::Session;

// Where the program's end goes: the display to close, then one line out;
// and whether the save at the end keeps a backup.
struct Ending {
  con::Display& display;
  std::ostream& out;
  std::ostream& err;
  posix::Backup backup;
};

// The closing line ends in LF CR, twice. A terminal's output translation turns
// each LF into CR LF, so it shows as two line ends; a file or pipe gets exactly
// these bytes, which is what scripts reading the output expect.
constexpr std::string_view farewell = " \xFE RING-WARD Configuration complete....  \n\r\n\r";

// The file is read while the start-up picture stands, over the defaults.
void start(Session& session) {
  screens::draw_startup_picture(session.path);
  settings::LoadResult read = settings::load(session.values, session.path.c_str());
  session.loaded.file = read.file;
  session.loaded.values = session.values;
  session.findings = std::move(read.findings);
}

// Screens pass on to their neighbours through this loop rather than by
// calling each other, so walking back and forth never deepens the stack.
void open_screens(Session& session) {
  screens::Next next = screens::screen_of(session.selections.item)(session);
  for (;;) {
    if (next.item) session.selections.item = next.item;
    if (!next.open) return;
    screens::draw_menu_bar(session.selections);
    next = screens::screen_of(session.selections.item)(session);
  }
}

// The program ends on a blank screen in light grey on black.
void whole_screen() {
  con::window(1, 1, 80, 25);
  con::textbackground(0);
  con::textcolor(7);
}

void finish(const Ending& end) {
  whole_screen();
  con::clrscr();
  end.display.close();
}

// EXIT/Save. The exit status once the program is to end; nothing when the
// operator went back to the menu after a failed or held-back save.
std::optional<int> save_and_exit(Session& session, const Ending& end) {
  bool overwrite = false;
  for (;;) {
    screens::draw_menu_bar(session.selections);  // clears the work area of a taller box from the last round
    con::show_cursor(true);
    whole_screen();
    settings::SaveResult saved =
        settings::save(session.values, session.loaded, overwrite, session.path.c_str(), end.backup);
    if (saved.ok()) {
      finish(end);
      end.out << farewell << std::flush;
      return 0;
    }
    const bool held_back = saved.outcome == settings::SaveResult::Outcome::conflict;
    const bool refused = saved.outcome == settings::SaveResult::Outcome::refused;
    switch (refused     ? screens::save_refused(session, saved.reason)
            : held_back ? screens::save_held_back(session, saved.reason)
                        : screens::save_failed(session, saved.reason)) {
      case screens::SaveChoice::retry:
        overwrite = overwrite || held_back;
        continue;
      case screens::SaveChoice::leave:
        con::show_cursor(true);
        finish(end);
        end.err << "configrw: " << message_text(session.path, term::utf8_locale(), file_name_shown)
                << " was not saved: " << message_text(saved.reason, term::utf8_locale(), sentence_shown)
                << std::endl;
        return 1;
      case screens::SaveChoice::back_to_menu:
        return std::nullopt;
    }
  }
}

// Whatever the file made the editor show other than what it holds, the
// operator hears of it before editing: never a silent default.
void report_file(const Session& session) {
  const settings::FileState& file = session.loaded.file;
  if (file.kind == settings::FileState::Kind::unreadable) {
    screens::draw_menu_bar(session.selections);
    screens::file_notice(session, session.path + " could not be read",
                         file.reason + ". The values shown are the defaults; " +
                             (file.never_saved ? "the settings cannot be saved there."
                                               : "EXIT/Save asks before replacing it."));
  } else if (!session.findings.empty()) {
    screens::draw_menu_bar(session.selections);
    screens::findings_notice(session, session.path + " is not as the editor writes it",
                         settings::summary(session.findings, session.path.c_str()));
  }
}

// The 0 before an extended key is read away, so the rules see the scan code
// and Right from the no-item position lands on item 1.
int menu(Session& session, const Ending& end) {
  for (;;) {
    screens::draw_menu_bar(session.selections);
    screens::show_help(session, screens::bar_help);
    const screens::WholeKey key = screens::read_key(screens::bar_clicks(session.selections));
    if (screens::take_bar_help_key(key, session)) continue;
    const bool opens = screens::take_bar_key(session.selections, key.code);
    screens::draw_menu_bar(session.selections);
    if (!opens) continue;
    if (screens::screen_of(session.selections.item)) {
      open_screens(session);
    } else if (std::optional<int> status = save_and_exit(session, end)) {
      return *status;
    }
  }
}

}  // namespace

int run(Session& session, con::Keyboard& keyboard, con::Display& display, std::ostream& out, std::ostream& err,
        posix::Backup backup) {
  con::reset(&keyboard, &display);
  try {
    start(session);
    report_file(session);
    return menu(session, Ending{display, out, err, backup});
  } catch (const con::SessionEnded& ended) {
    display.close();  // nothing is saved and nothing printed
    return ended.status;
  }
}

int run(con::Keyboard& keyboard, con::Display& display, std::ostream& out, std::ostream& err,
        const std::string& file, posix::Backup backup) {
  Session session(file);
  return run(session, keyboard, display, out, err, backup);
}

}  // namespace rw
