/*
 * Implements the fixture's helpers: a keyboard that runs one queued action before handing out a
 * chosen key, a run that replays scripted keys on a fresh session, probes that read console cells,
 * and a builder that rewrites chosen lines of the default settings file.
 */
#include "screens/editor_test.h"

#include <vector>

#include "app/configrw.h"
#include "settings/catalog.h"
#include "settings/file.h"
#include "support/screen_fixture.h"

namespace edtest {

void HookKeyboard::before_key(std::size_t index, std::function<void()> action) {
  hook_at_ = index;
  hook_ = std::move(action);
}

int HookKeyboard::wait_key() {
  // The hook fires when the count of wait_key calls made so far, counted from zero, reaches the
  // chosen index, before that key is handed out. It is then dropped, so it runs once.
  if (hook_ && handed_ == hook_at_) {
    hook_();
    hook_ = nullptr;
  }
  ++handed_;
  return ScriptKeyboard::wait_key();
}

bool EditorTest::file_gets_a_notice() {
  settings::Record probe;
  const settings::LoadResult read = settings::load(probe);
  return read.file.kind == settings::FileState::Kind::unreadable || !read.findings.empty();
}

void EditorTest::run(const Keys& keys) {
  if (dismiss_notice && file_gets_a_notice()) keyboard.add(Keys{} << " ");
  keyboard.add(keys);
  try {
    session = screens::Session(path);
    status = rw::run(session, keyboard, display, out, err);
  } catch (const rwtest::ScriptEnd&) {
    // A script that runs out ends the run with an empty status.
    status.reset();
  }
}

Box EditorTest::open_box() const {
  struct Corner {
    Box box;
    int col, row;
  };
  static constexpr Corner corners[] = {
      {about, 2, 8}, {security, 17, 8}, {long_distance, 27, 8}, {modem, 31, 8}, {behavior, 50, 8}};
  for (const Corner& c : corners) {
    // Coordinates are 1-based and cells 0-based, so modem's corner (31, 8) is cells[7][30].
    if (screen().cells[c.row - 1][c.col - 1].ch == 213) return c.box;
  }
  return none;
}

int EditorTest::bar_item() const {
  static constexpr int first_col[] = {2, 3, 13, 28, 35, 45};
  for (int item = 1; item <= 6; ++item) {
    // Item 3 counts as selected when cells[6][12], its first column on row 7, has background 4.
    if (screen().cells[6][first_col[item - 1] - 1].bg == 4) return item;
  }
  return 7;
}

std::string EditorTest::text_at(int col, int row, int len) const {
  return rwtest::row_text(screen(), row, col, len);
}

std::string EditorTest::value(std::string_view name) const {
  return std::string(session.values.line(settings::find(name)->line));
}

std::string EditorTest::compare(const std::string& fixture) const {
  return rwtest::compare_screen(screen(), std::string(FIXTURE_DIR) + "/screens/" + fixture);
}

std::string EditorTest::fixture_bytes(const std::string& relative_path) {
  return rwtest::read_file(std::string(FIXTURE_DIR) + "/" + relative_path);
}

std::string EditorTest::cfg_with(const std::map<int, std::string>& lines) {
  std::string defaults = fixture_bytes("settings/defaults.cfg");
  std::vector<std::string> file;
  for (std::size_t start = 0, end; (end = defaults.find("\r\n", start)) != std::string::npos; start = end + 2) {
    file.push_back(defaults.substr(start, end - start));
  }
  // Lines are 1-based, and at() throws for 0 or for a number past the defaults' line count.
  for (const auto& [line, text] : lines) file.at(line - 1) = text;
  std::string bytes;
  for (const std::string& line : file) bytes += line + "\r\n";
  return bytes;
}

}  // namespace edtest
