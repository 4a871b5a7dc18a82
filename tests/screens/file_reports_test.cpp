// What the operator is told about the settings file: at start-up when it
// could not be read or is not as the editor writes it, and at EXIT/Save when
// nothing was edited or somebody else changed it meanwhile.
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "screens/editor_test.h"

namespace edtest {
namespace {

namespace fs = std::filesystem;

class FileReports : public EditorTest {
 protected:
  void SetUp() override { dismiss_notice = false; }
  // The rows of a report box (columns 15-64) from row 13 on.
  std::string box_row(int row) const {
    std::string text = text_at(15, row, 50);
    return text.erase(text.find_last_not_of(' ') + 1);
  }
};

TEST_F(FileReports, AFileThatCannotBeReadIsNamedAtStartUp) {
  fs::create_directory("RINGWARD.CFG");
  run(Keys{});
  EXPECT_EQ(box_row(13), "RINGWARD.CFG could not be read");
  EXPECT_EQ(box_row(14), "it is a folder. The values shown are the defaults;");
  EXPECT_EQ(box_row(15), "the settings cannot be saved there.");
  EXPECT_EQ(box_row(17), "Any key: on to the menu");

  run(Keys{} << "x");  // any key goes on, and is not a menu key
  EXPECT_EQ(open_box(), none);
  EXPECT_EQ(text_at(15, 13, 50), std::string(50, ' '));
  EXPECT_FALSE(status.has_value());
}

TEST_F(FileReports, AFileNotAsTheEditorWritesItGetsOneShortNotice) {
  rwtest::write_file("RINGWARD.CFG", "only one line\r\n");
  run(Keys{});
  EXPECT_EQ(box_row(13), "RINGWARD.CFG is not as the editor writes it");
  EXPECT_EQ(box_row(14), "RINGWARD.CFG: 1 line instead of 22; lines 2-22");
  EXPECT_EQ(box_row(15), "show defaults");

  // The key that dismisses it is not taken as a menu key: "e" does not save.
  run(Keys{} << "e");
  EXPECT_FALSE(status.has_value());
  EXPECT_EQ(saved(), "only one line\r\n");
}

// Enter on the notice opens every finding, one a line as check prints them,
// in a box that scrolls; any other key there goes on to the menu.
class FindingsList : public FileReports {
 protected:
  void SetUp() override {
    FileReports::SetUp();
    rwtest::write_file("RINGWARD.CFG", fixture_bytes("settings/distinct.cfg"));
    std::istringstream printed(fixture_bytes("commands/check_distinct.txt"));
    for (std::string line; std::getline(printed, line);) {
      // check prints the square in UTF-8; the screen holds its code page 437 byte.
      for (std::size_t at; (at = line.find("\u25A0")) != std::string::npos;) line.replace(at, 3, "\xFE");
      checked.push_back(line);
    }
  }
  // The list's rows: lines from screen row 11, columns 3-76.
  std::string list_row(int i) const {
    std::string text = text_at(3, 11 + i, 74);
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  std::vector<std::string> checked;  // what check prints for the file
};

TEST_F(FindingsList, TheNoticeNamesItsKey) {
  run(Keys{});
  EXPECT_EQ(box_row(17), "Enter: all the findings, one a line");
  EXPECT_EQ(box_row(18), "Any other key: on to the menu");
  EXPECT_NE(text_at(1, 25, 80).find("Enter: all the findings"), std::string::npos);
}

TEST_F(FindingsList, ShowsWhatCheckPrintsAndScrolls) {
  ASSERT_EQ(checked.size(), 17u);
  const struct {
    const char* name;
    Keys keys;
    std::size_t first;  // the finding on the list's first row
    const char* position;
  } views[] = {
      {"opened", Keys{}, 0, "1-11 of 17"},
      {"down", Keys{} << key::down << key::down, 2, "3-13 of 17"},
      {"up on the first stays", Keys{} << key::up, 0, "1-11 of 17"},
      {"page down stops at the last page", Keys{} << key::page_down, 6, "7-17 of 17"},
      {"end", Keys{} << key::end, 6, "7-17 of 17"},
      {"down on the last page stays", Keys{} << key::end << key::down, 6, "7-17 of 17"},
      {"page up", Keys{} << key::end << key::page_up, 0, "1-11 of 17"},
      {"home", Keys{} << key::down << key::home, 0, "1-11 of 17"},
  };
  for (const auto& v : views) {
    SCOPED_TRACE(v.name);
    run(Keys{} << key::enter << v.keys);
    EXPECT_EQ(text_at(3, 10, 35), "17 findings in RINGWARD.CFG        ");
    for (int i = 0; i < 11; ++i) EXPECT_EQ(list_row(i), checked[v.first + static_cast<std::size_t>(i)]) << i;
    const std::string keys_row = text_at(3, 22, 74);
    EXPECT_EQ(keys_row.find("PgUp PgDn Home End: scroll"), 3u) << keys_row;
    EXPECT_EQ(keys_row.substr(74 - std::string(v.position).size()), v.position);
  }
}

TEST_F(FindingsList, AnyOtherKeyGoesOnToTheMenu) {
  run(Keys{} << key::enter << "e");
  EXPECT_FALSE(status.has_value()) << "the key that closes the list is not a menu key";
  EXPECT_EQ(text_at(3, 11, 74), std::string(74, ' ')) << "the work area is cleared";
  run(Keys{} << key::enter << key::esc << "e");
  EXPECT_EQ(status, 0) << "the menu takes keys again";
  run(Keys{} << "x" << "e");
  EXPECT_EQ(status, 0) << "another key on the notice goes on as before";
}

TEST_F(FindingsList, ALongFindingGoesOnIndented) {
  fs::create_directory("sub");
  path = "sub/" + std::string(62, 'n') + ".CFG";
  rwtest::write_file(path, fixture_bytes("settings/distinct.cfg"));
  run(Keys{} << key::enter);
  EXPECT_EQ(list_row(0), path + ":6:");
  EXPECT_EQ(list_row(1), "  max-sec: \"SEC\" is not a number");
  EXPECT_EQ(list_row(2), path + ":7:");
}

TEST_F(FileReports, TheEditorsOwnFileGetsNoNotice) {
  rwtest::write_file("RINGWARD.CFG", cfg_with({{12, "Yes"}, {14, "23:59"}, {22, "ASK     "}}));
  run(Keys{});
  EXPECT_EQ(text_at(15, 13, 50), std::string(50, ' '));
}

TEST_F(FileReports, NothingEditedLeavesTheFileExactlyAsItWas) {
  // LF ends, lines of more than 79 characters and far too many lines; Allow
  // LD (line 12, after nine pieces of 79) as the editor writes it.
  const std::string odd = "one\ntwo\n" + std::string(9 * 79, 'z') + "No \n" + std::string(5000, 'z');
  rwtest::write_file("RINGWARD.CFG", odd);
  struct stat before, after;
  ASSERT_EQ(stat("RINGWARD.CFG", &before), 0);
  // An edit undone is no edit: Allow LD Yes and back to No.
  run(Keys{} << " " << "d" << key::enter << key::enter << key::esc << "e");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out.str(), farewell);
  EXPECT_EQ(saved(), odd);
  ASSERT_EQ(stat("RINGWARD.CFG", &after), 0);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// Another copy saved while this one was open: its values are not silently
// replaced. Keys: "d" (0), Enter (1), Esc (2), "e" (3), then the choice.
class ChangedMeanwhile : public FileReports {
 protected:
  void SetUp() override {
    FileReports::SetUp();
    rwtest::write_file("RINGWARD.CFG", cfg_with({}));
    keyboard.before_key(3, [] { rwtest::write_file("RINGWARD.CFG", cfg_with({{17, "99"}})); });
  }
  static Keys edit_and_save() { return Keys{} << "d" << key::enter << key::esc << "e"; }
};

TEST_F(ChangedMeanwhile, TheBoxSaysSo) {
  run(edit_and_save());
  EXPECT_FALSE(status.has_value());
  EXPECT_EQ(box_row(13), "RINGWARD.CFG was not saved");
  EXPECT_EQ(box_row(14), "it was changed by another program since it was");
  EXPECT_EQ(box_row(15), "read");
  EXPECT_EQ(box_row(17), "Enter: replace it     Esc: leave without saving");
  EXPECT_EQ(box_row(18), "Any other key: back to the menu, edits kept");
  EXPECT_EQ(saved(), cfg_with({{17, "99"}}));
}

TEST_F(ChangedMeanwhile, EscLeavesTheirValuesAndSaysWhy) {
  run(edit_and_save() << key::esc);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(),
            "configrw: RINGWARD.CFG was not saved: it was changed by another program since it was read\n");
  EXPECT_EQ(saved(), cfg_with({{17, "99"}}));
}

TEST_F(ChangedMeanwhile, EnterReplacesThemWithThese) {
  run(edit_and_save() << key::enter);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out.str(), farewell);
  EXPECT_EQ(saved(), cfg_with({{12, "Yes"}}));
}

TEST_F(ChangedMeanwhile, AnotherKeyGoesBackWithTheEditsKept) {
  run(edit_and_save() << "x" << "e" << key::enter);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(saved(), cfg_with({{12, "Yes"}}));
}

// A value's bytes are drawn as glyphs: a CR in a modem string neither moves
// the cursor nor wipes the box's frame, and BEL never rings.
TEST_F(FileReports, ControlBytesInAValueAreDrawnAsGlyphs) {
  dismiss_notice = true;  // the lone CR is reported at start-up
  rwtest::write_file("RINGWARD.CFG", cfg_with({{3, "AT\rZ\a|"}}));
  run(Keys{} << "o");
  ASSERT_EQ(open_box(), modem);
  EXPECT_EQ(text_at(31, 9, 20), "\xB3" "Modem Init :AT\rZ\a| ");
  EXPECT_EQ(display.bells, 0);
  run(Keys{} << "o" << key::esc << "e");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(saved(), cfg_with({{3, "AT\rZ\a|"}}));
}

}  // namespace
}  // namespace edtest
