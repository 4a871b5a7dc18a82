// The whole editor driven by arbitrary keys: it never crashes, no value ever
// runs past its line's capacity, the cursor and the active window stay on the
// 80x25 screen, a value typed in holds no control byte, and after EXIT/Save the
// file reloads to exactly the values the editor held.
//
// Input: byte 0 picks the settings file the run starts from; every further
// byte is one key code as the console delivers it (an extended key is 0 and
// its scan code). When the input runs out the operator presses Esc, Esc,
// Enter, ... which leaves every screen and box and ends in EXIT/Save, so that
// every run ends with a save that can be checked.
#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "app/configrw.h"
#include "console/console.h"
#include "fuzz_check.h"
#include "fuzz_dir.h"
#include "screens/session.h"
#include "settings/file.h"
#include "settings/record.h"

namespace {

// No value is longer than its line holds.
void check_values_fit(settings::Record& r) {
  for (const settings::TextRef& v : settings::file_lines(r)) FUZZ_CHECK(v.view().size() <= v.limit());
}

// What must hold whenever the editor waits for a key.
void check_console(screens::Session& session) {
  const con::Console& s = con::console;
  FUZZ_CHECK(s.screen.cursor_x >= 1 && s.screen.cursor_x <= con::screen_cols);
  FUZZ_CHECK(s.screen.cursor_y >= 1 && s.screen.cursor_y <= con::screen_rows);
  FUZZ_CHECK(s.win_left >= 1 && s.win_left <= s.win_right && s.win_right <= con::screen_cols);
  FUZZ_CHECK(s.win_top >= 1 && s.win_top <= s.win_bottom && s.win_bottom <= con::screen_rows);
  const int item = session.selections.item;
  FUZZ_CHECK(item >= screens::about && item <= screens::no_item);
  check_values_fit(session.values);
}

class FuzzKeyboard : public con::Keyboard {
 public:
  FuzzKeyboard(const std::uint8_t* keys, std::size_t n, screens::Session& session)
      : keys_(keys), n_(n), session_(session) {}

  // Never ready ahead: the editor shows its screen before every key.
  bool key_ready() override { return false; }

  int wait_key() override {
    check_console(session_);
    if (next_ < n_) return keys_[next_++];
    static constexpr int way_out[] = {27, 27, 13};
    // Each round of the way out leaves one level (a typed value, a flag
    // mask, a screen, the menu); far more rounds than that mean the editor
    // can no longer be left.
    FUZZ_CHECK(way_out_keys_ < 60);
    return way_out[way_out_keys_++ % 3];
  }

  // wait_key gives bytes only, never keys::mouse.
  con::MouseEvent take_mouse() override {
    FUZZ_CHECK(false);
    return {};
  }

 private:
  const std::uint8_t* keys_;
  std::size_t n_;
  screens::Session& session_;
  std::size_t next_ = 0;
  int way_out_keys_ = 0;
};

class FuzzDisplay : public con::Display {
 public:
  void present(const con::Screen& screen) override {
    FUZZ_CHECK(!closed);
    for (const auto& row : screen.cells) {
      for (const con::Cell& cell : row) FUZZ_CHECK(cell.fg <= 15 && cell.bg <= 7);
    }
  }
  void bell() override { FUZZ_CHECK(!closed); }
  void close() override {
    FUZZ_CHECK(!closed);
    closed = true;
  }

  bool closed = false;
};

// The bytes of a settings file: one value per line, each ending in CR LF.
std::string file_image(settings::Record& r) {
  std::string image;
  for (const settings::TextRef& v : settings::file_lines(r)) image.append(v.view()).append("\r\n");
  return image;
}

// Every value at its full length, made of the words the screens look for,
// mask characters, the "|" of the modem strings and bytes from the top half.
std::string full_file() {
  static constexpr std::string_view pattern =
      "Yes No English Francais ASK USERS.BBS Internal 10T\xFE|\xB0\x7F\xFF:";
  settings::Record r;
  int shift = 0;
  for (settings::TextRef v : settings::file_lines(r)) {
    std::string text;
    for (std::size_t i = 0; i < v.limit(); ++i) text.push_back(pattern[(i + shift) % pattern.size()]);
    v.assign(text);
    shift += 7;
  }
  return file_image(r);
}

std::string defaults_file() {
  settings::Record r;
  return file_image(r);
}

// A file edited by hand: LF line ends, short masks, empty and odd values,
// terminal sequences and too few lines.
const std::string hand_edited_file =
    "\n\x1B[2J\x1B]0;title\x07\n\n5\n\n\n1T\n\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE\n"
    "10T0T01\xFE\n\n\n\n";

// Puts the file the run starts from into the scratch directory; returns
// its bytes, or nothing when the run starts with no file.
std::optional<std::string> prepare_file(std::uint8_t choice) {
  static const std::string files[] = {defaults_file(), full_file(), hand_edited_file};
  std::remove(settings::file_name);
  std::remove((std::string(settings::file_name) + ".bak").c_str());
  if (choice % 4 == 3) return std::nullopt;  // no file: the defaults
  const std::string& bytes = files[choice % 4];
  std::FILE* f = std::fopen(settings::file_name, "wb");
  FUZZ_CHECK(f != nullptr);
  FUZZ_CHECK(std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size());
  std::fclose(f);
  return bytes;
}

std::string file_bytes(const std::string& name = settings::file_name) {
  std::ifstream in(name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

settings::Record loaded_file() {
  settings::Record r;
  settings::load(r);
  return r;
}

// Keys are editing, never data: whatever the file held, a value the editor
// changed holds no control byte.
void check_changes_clean(settings::Record& before, settings::Record& after) {
  const auto was = settings::file_lines(before), is = settings::file_lines(after);
  for (int i = 0; i < settings::file_line_count; ++i) {
    if (is[i].view() == was[i].view()) continue;
    for (unsigned char c : is[i].view()) FUZZ_CHECK(c >= 0x20);
  }
}

// The folder holds the settings file and its backup where each is due, and
// nothing else: a save leaves no temporary file behind.
void check_folder_holds(bool file_due, bool backup_due) {
  const std::string backup = std::string(settings::file_name) + ".bak";
  DIR* dir = opendir(".");
  FUZZ_CHECK(dir != nullptr);
  int entries = 0;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    FUZZ_CHECK((file_due && name == settings::file_name) || (backup_due && name == backup));
    ++entries;
  }
  closedir(dir);
  FUZZ_CHECK(entries == (backup_due ? 1 : 0) + (file_due ? 1 : 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzz::enter_scratch_dir();
  const std::optional<std::string> original = prepare_file(data[0]);
  settings::Record start = loaded_file();

  screens::Session session;
  FuzzKeyboard keyboard(data + 1, size - 1, session);
  FuzzDisplay display;
  std::ostringstream out, err;
  const int status = rw::run(session, keyboard, display, out, err);

  FUZZ_CHECK(err.str().empty() && display.closed);
  if (status == 1) {
    // Left without saving from the list of changes: the file untouched.
    FUZZ_CHECK(original ? file_bytes() == *original : !std::ifstream(settings::file_name).good());
    check_folder_holds(original.has_value(), false);
    return 0;
  }
  FUZZ_CHECK(status == 0);
  check_values_fit(session.values);
  check_changes_clean(start, session.values);
  // With nothing edited an existing file is left exactly as it was, even
  // one the editor would not have written; any other save writes 22 lines.
  const bool unchanged = original && settings::same_values(start, session.values);
  if (unchanged) {
    FUZZ_CHECK(file_bytes() == *original);
  } else {
    fuzz::check_well_formed_file(settings::file_name);
  }
  // A save that replaced a file keeps its bytes, exactly, as the backup.
  const bool backup_due = original && !unchanged;
  check_folder_holds(true, backup_due);
  if (backup_due) FUZZ_CHECK(file_bytes(std::string(settings::file_name) + ".bak") == *original);

  settings::Record reloaded = loaded_file();
  const auto held = settings::file_lines(session.values), saved = settings::file_lines(reloaded);
  for (int i = 0; i < settings::file_line_count; ++i) FUZZ_CHECK(held[i].view() == saved[i].view());
  return 0;
}
