// EXIT/Save: the saved file, the farewell line, the exit status, and what
// happens when the file cannot be written.
#include <sys/resource.h>

#include <filesystem>

#include "app/configrw.h"

#include "screens/editor_test.h"

namespace edtest {
namespace {

namespace fs = std::filesystem;

// Notes whether the display was closed by the time anything was written.
class WatchedBuf : public std::stringbuf {
 public:
  explicit WatchedBuf(const bool& closed) : closed_(closed) {}
  bool written_while_open = false;

 protected:
  int_type overflow(int_type c) override {
    note();
    return std::stringbuf::overflow(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    note();
    return std::stringbuf::xsputn(s, n);
  }

 private:
  void note() { written_while_open |= !closed_; }
  const bool& closed_;
};

class ExitSave : public EditorTest {
 protected:
  void expect_ended_cleanly() {
    EXPECT_TRUE(display.closed);
    for (const auto& row : screen().cells) {
      for (const con::Cell& cell : row) ASSERT_EQ(cell, (con::Cell{' ', 7, 0}));
    }
    EXPECT_TRUE(screen().cursor_visible);
  }
};

class LeavingKeys : public ExitSave, public ::testing::WithParamInterface<const char*> {};

TEST_P(LeavingKeys, SaveAtOnce) {
  run(Keys{} << GetParam() << "never read");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(saved(), fixture_bytes("settings/defaults.cfg"));
  EXPECT_EQ(out.str(), farewell);
  EXPECT_EQ(err.str(), "");
  expect_ended_cleanly();
  EXPECT_EQ(keyboard.left(), 10u);
}

INSTANTIATE_TEST_SUITE_P(ExitSave, LeavingKeys, ::testing::Values("\x1b", "E", "e"),
                         [](const auto& info) { return std::string(info.param[0] == 27 ? "Esc" : info.param); });

TEST_F(ExitSave, EnterOnExitItemSaves) {
  run(Keys{} << key::left << key::enter);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out.str(), farewell);
}

TEST_F(ExitSave, FarewellComesAfterTheDisplayIsClosed) {
  WatchedBuf buf(display.closed);
  std::ostream watched(&buf);
  keyboard.add(Keys{} << "e");
  int result = rw::run(keyboard, display, watched, err);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(buf.str(), farewell);
  EXPECT_FALSE(buf.written_while_open);
}

// The road of one change: D, Enter, Esc, Esc.
TEST_F(ExitSave, AllowLongDistanceOnAndSave) {
  run(Keys{} << "D" << key::enter << key::esc << key::esc);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(saved(), cfg_with({{12, "Yes"}}));
}

TEST_F(ExitSave, UnknownValuesAndCarriedLinesComeBackUnchanged) {
  std::string file = cfg_with({{1, "Ring Ward BBS"}, {2, "sysop"}, {22, "Deutsch"}, {6, "5"}});
  rwtest::write_file("RINGWARD.CFG", file);
  run(Keys{} << "b" << key::esc << "e");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(saved(), file);
}

// Every setting changed once, from every screen, then saved.
TEST_F(ExitSave, TourThenSaveMatchesTheFixture) {
  Keys keys;
  keys << "S" << key::enter << "25" << key::enter;             // Max Sec; reopens on row 1
  keys << key::down << key::enter << "90" << key::space << "s";  // Ver Sec; the blank goes to the bar
  keys << key::down << key::enter << key::space << key::right << key::space << key::space << key::right
       << key::space << key::space << key::space << key::right << key::space << key::space << key::space
       << key::space << key::enter;                                               // Flag A
  keys << key::down << key::enter;                                                // Flag B
  for (int i = 0; i < 7; ++i) keys << key::right;
  keys << key::space << key::right;
  keys << key::down << key::enter << "M" << key::space << "K" << key::space << key::enter;  // Flag C
  keys << key::down << key::enter << key::left << key::space << key::space << key::space << key::space
       << key::space << key::enter;                                               // Flag D
  keys << key::right;                                                             // Long Distance
  keys << key::enter << key::down << key::enter;                                  // Allow LD, Verify Only
  keys << key::down << key::enter << "22:00" << key::enter;                       // LD Start
  keys << key::down << key::enter << "06:30" << key::enter;                       // LD End
  keys << key::right;                                                             // Modem
  keys << key::enter << "ATZ&F1" << key::enter;                                   // Modem Init
  keys << key::down << key::enter << "ATD|T" << key::enter;                       // Dial Prefix
  keys << key::down << key::enter << key::enter;                                  // Dial Suffix
  keys << key::down << key::enter << "60" << key::enter;                          // Modem Delay; reopens
  keys << key::down << key::enter << "5" << "b";                                  // Dial Attempts; on to Behavior
  keys << key::enter << key::down << key::enter;                                  // Logoff Fail, Allow Dupes
  keys << key::down << key::enter << key::enter;                                  // Language: Francais, ASK
  keys << key::down << key::enter << "12" << key::enter;                          // Message Brd
  keys << key::down << key::enter;                                                // Dupe Checks
  keys << key::right << key::enter;                                               // EXIT/Save selected, opened
  run(keys);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(keyboard.left(), 0u);
  EXPECT_EQ(saved(), fixture_bytes("screens/tour.cfg"));
}

// --- a save that fails: a file-size limit of 0 bytes. SIGXFSZ is ignored
// while the file is written, so the write fails with EFBIG.

class SaveFailure : public ExitSave {
 protected:
  void SetUp() override {
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved_limit), 0);
    struct rlimit none = saved_limit;
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
  }
  void TearDown() override { remove_cause(); }
  static void remove_cause() { setrlimit(RLIMIT_FSIZE, &saved_limit); }
  std::string reason_row() const { return text_at(15, 14, 50); }
  // The keys that reach the failure box: EXIT/Save.
  static Keys save() { return Keys{} << "e"; }
  static inline struct rlimit saved_limit {};
};

TEST_F(SaveFailure, BoxShowsTheReason) {
  run(save());
  EXPECT_FALSE(status.has_value());
  EXPECT_EQ(compare("save_failed.screen"), "");
  EXPECT_EQ(reason_row(), "File too large" + std::string(36, ' '));
  EXPECT_EQ(out.str(), "");
  EXPECT_FALSE(display.closed);
  EXPECT_FALSE(screen().cursor_visible);
}

TEST_F(SaveFailure, EscLeavesWithoutSaving) {
  run(Keys{} << "D" << key::enter << key::esc << save() << key::esc);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "configrw: RINGWARD.CFG was not saved: File too large\n");
  expect_ended_cleanly();
  EXPECT_TRUE(fs::is_empty(".")) << "nothing written";
}

// Keys: "e" (0), Enter to try again (1), Enter to try again once the cause
// is gone (2).
TEST_F(SaveFailure, EnterRetriesUntilTheSaveSucceeds) {
  keyboard.before_key(2, remove_cause);
  run(save() << key::enter << key::enter);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(saved(), fixture_bytes("settings/defaults.cfg"));
  EXPECT_EQ(out.str(), farewell);
  EXPECT_EQ(err.str(), "");
  expect_ended_cleanly();
}

TEST_F(SaveFailure, RetryThatFailsAgainShowsTheBoxAgain) {
  run(save() << key::enter);
  EXPECT_FALSE(status.has_value());
  EXPECT_EQ(compare("save_failed.screen"), "");
}

// Back on the menu, the next EXIT/Save saves the edits.
TEST_F(SaveFailure, OtherKeyGoesBackToTheMenuWithTheEdits) {
  keyboard.before_key(5, remove_cause);  // before the second "e"
  run(Keys{} << "D" << key::enter << key::esc << save() << "x" << save());
  EXPECT_EQ(status, 0);
  EXPECT_EQ(saved(), cfg_with({{12, "Yes"}}));
}

TEST_F(SaveFailure, BackOnTheMenuTheBoxIsGone) {
  run(save() << key::down);  // an extended key is read whole
  EXPECT_FALSE(status.has_value());
  EXPECT_EQ(session.selections.item, 6);
  EXPECT_EQ(open_box(), none);
  EXPECT_EQ(text_at(2, 14, 78), std::string(78, ' '));
  EXPECT_FALSE(display.closed);
}

// --- a folder in the file's place: no save can go there, so the box offers
// leaving only; Enter and other keys do nothing.
TEST_F(ExitSave, AFolderInTheFilesPlaceOffersLeavingOnly) {
  fs::create_directory("RINGWARD.CFG");
  run(Keys{} << key::space << "e" << key::enter << "x" << key::esc);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(),
            "configrw: RINGWARD.CFG was not saved: RINGWARD.CFG is a folder: the settings cannot be saved there\n");
  expect_ended_cleanly();
  EXPECT_TRUE(fs::is_directory("RINGWARD.CFG"));
  EXPECT_TRUE(fs::is_empty("RINGWARD.CFG"));
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1) << "nothing else written";
}

}  // namespace
}  // namespace edtest
