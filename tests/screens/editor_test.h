// Runs the whole editor in-process on a scripted keyboard, in a scratch
// folder, and offers what the tests look at afterwards: the screen, the
// run's session (its values and selections), the saved file and the two
// output streams.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "console/console.h"
#include "screens/session.h"
#include "settings/file.h"
#include "support/devices.h"
#include "support/temp_dir.h"

namespace edtest {

using rwtest::Keys;
namespace key = rwtest::key;

// A scripted keyboard that can do something (remove a file, say) just before
// it hands out the key at a given place in the script.
class HookKeyboard : public rwtest::ScriptKeyboard {
 public:
  void before_key(std::size_t index, std::function<void()> action);
  int wait_key() override;

 private:
  std::size_t handed_ = 0;
  std::size_t hook_at_ = 0;
  std::function<void()> hook_;
};

// Menu items as the bar shows them; 0 when no box is open.
enum Box { none = 0, about = 1, security, long_distance, modem, behavior };

class EditorTest : public ::testing::Test {
 protected:
  // Runs the editor on a new session until it ends or the script runs out,
  // with the keys given so far and these. A file that
  // gets a notice at start-up has it dismissed with a blank first, unless
  // the test turns that off to look at the notice.
  void run(const Keys& keys);
  static bool file_gets_a_notice();
  bool dismiss_notice = true;

  const con::Screen& screen() const { return con::console.screen; }
  // Which screen's box is on the work area, found by its top-left corner.
  Box open_box() const;
  // The selected bar item, 7 when none is highlighted.
  int bar_item() const;
  // The text of `len` cells of a screen row from column `col`.
  std::string text_at(int col, int row, int len) const;
  // The value of the setting named `name`, as the session holds it.
  std::string value(std::string_view name) const;
  // "" when the screen matches the fixture file (under tests/fixtures/screens).
  std::string compare(const std::string& fixture) const;

  // A settings file that holds the defaults except for the given lines (1-22).
  static std::string cfg_with(const std::map<int, std::string>& lines);
  static std::string fixture_bytes(const std::string& relative_path);
  std::string saved() const { return rwtest::read_file("RINGWARD.CFG"); }
  bool saved_exists() const { return rwtest::file_exists("RINGWARD.CFG"); }

  rwtest::TempDir dir;
  std::string path = settings::file_name;  // the file the run edits, as -f gives it
  screens::Session session;
  HookKeyboard keyboard;
  rwtest::RecordingDisplay display;
  std::ostringstream out, err;
  std::optional<int> status;  // empty when the script ran out first
};

// The farewell line exactly as it leaves the program.
inline const std::string farewell = " \xFE RING-WARD Configuration complete....  \n\r\n\r";

}  // namespace edtest
