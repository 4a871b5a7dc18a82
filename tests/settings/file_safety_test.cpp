// What loading tells about the file, and the cases where a save must not
// replace it: nothing was edited, somebody else changed it, or it could not
// be read.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings/catalog.h"
#include "settings/file.h"
#include "support/temp_dir.h"

namespace {

using rwtest::read_file;
using rwtest::write_file;
using settings::FileState;
using settings::Record;
using Outcome = settings::SaveResult::Outcome;

const std::string kDefaults = read_file(std::string(FIXTURE_DIR) + "/settings/defaults.cfg");

// The defaults file with line `line` (1-22) replaced.
std::string defaults_with(int line, const std::string& text) {
  std::string bytes = kDefaults;
  std::size_t start = 0;
  for (int i = 1; i < line; ++i) start = bytes.find("\r\n", start) + 2;
  return bytes.replace(start, bytes.find("\r\n", start) - start, text);
}

// Loads the file in the current folder into fresh defaults.
struct Loaded {
  Loaded() {
    settings::LoadResult result = settings::load(values);
    origin.file = result.file;
    origin.values = values;
    findings = std::move(result.findings);
  }
  Record values;
  settings::Origin origin;
  std::vector<settings::Finding> findings;
};

std::vector<std::string> texts(const std::vector<settings::Finding>& findings) {
  std::vector<std::string> out;
  for (const auto& f : findings) out.push_back(std::to_string(f.line) + ": " + f.text);
  return out;
}

struct FindingCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> findings;  // "line: text"
};

TEST(SettingsFindings, NameWhatTheEditorWouldNotHaveWritten) {
  const FindingCase cases[] = {
      {"the editor's own file", kDefaults, {}},
      {"one line", "only\r\n", {"0: 1 line instead of 22; lines 2-22 show defaults"}},
      {"21 lines", kDefaults.substr(0, kDefaults.rfind("English")),
       {"0: 21 lines instead of 22; line 22 shows its default"}},
      {"lines past the 22nd", kDefaults + "extra\r\nmore\r\n",
       {"0: 24 lines instead of 22; the lines after line 22 are not kept"}},
      {"LF line ends are fine", [] {
         std::string lf;
         for (char c : kDefaults)
           if (c != '\r') lf += c;
         return lf;
       }(), {}},
      {"CR-only line ends", "a\rb\rc\r",
       {"0: 1 line instead of 22; lines 2-22 show defaults",
        "0: a CR without LF is not a line end: the lines are read as LF ends them"}},
      {"a value cut to its setting", defaults_with(6, "123456789"), {"6: has 9 characters; the first 6 are kept"}},
      {"a value cut to one character", defaults_with(18, "12"), {"18: has 2 characters; the first character is kept"}},
      {"a line of 80 characters", std::string(80, 'x') + "\r\n",
       {"0: 2 lines instead of 22; lines 3-22 show defaults",
        "1: longer than 79 characters: the rest is read as the next line"}},
      {"words the editor does not write", defaults_with(12, "Ye"), {"12: \"Ye\" is not one of Yes, No"}},
      {"words in another case", defaults_with(12, "yes"), {"12: \"yes\" is read as Yes"}},
      {"a language in capitals", defaults_with(22, "FRANCAIS"), {"22: \"FRANCAIS\" is read as Francais"}},
      {"a language it does not know", defaults_with(22, "German"),
       {"22: \"German\" is not one of English, Francais, ASK"}},
      {"a time out of range", defaults_with(14, "24:00"), {"14: \"24:00\" is not a time from 00:00 to 23:59"}},
      {"a number with letters", defaults_with(17, "1x0"), {"17: \"1x0\" is not a number"}},
      // Every reader stops at a NUL: the line is what precedes it.
      {"a NUL in the modem's line", defaults_with(3, std::string("AT\0DP", 5)),
       {"3: holds a NUL byte at column 3; only what precedes it is used"}},
      {"a NUL first in a setting's value", defaults_with(6, std::string("\0" "12", 3)),
       {"6: holds a NUL byte at column 1; only what precedes it is used", "6: \"\" is not a number"}},
      {"a flag mask with another character", defaults_with(8, "\xFE\xFE\xFEX\xFE\xFE\xFE\xFE  "),
       {"8: \"\xFE\xFE\xFEX\xFE\xFE\xFE\xFE  \" is not eight of \xFE 1 0 T"}},
  };
  for (const FindingCase& c : cases) {
    SCOPED_TRACE(c.name);
    rwtest::TempDir dir;
    write_file("RINGWARD.CFG", c.bytes);
    Loaded loaded;
    EXPECT_EQ(loaded.origin.file.kind, FileState::Kind::regular);
    EXPECT_EQ(texts(loaded.findings), c.findings);
  }
}

// A file written in place and stopped before it was cut to its length: the
// new 22 lines, then the end of the old bytes, which the backup holds at
// the same offsets. Extra lines that the backup does not explain are only
// extra lines.
TEST(SettingsFindings, AnInPlaceSaveStoppedBeforeItsCutIsRecognised) {
  const std::string old_bytes = defaults_with(3, "ATZ&F1&C1&D2 S0=0 X4 M1") + "an old line after them\r\n";
  const std::string new_bytes = kDefaults;
  ASSERT_LT(new_bytes.size(), old_bytes.size());
  const std::string stopped = new_bytes + old_bytes.substr(new_bytes.size());
  const std::string cut_short =
      "0: the bytes after line 22 are the end of RINGWARD.CFG.bak: a save was stopped before it cut the file to "
      "its length; saving again removes them";
  struct Case {
    const char* name;
    std::string file;
    const char* backup;  // nullptr: no backup
    bool recognised;
  };
  const Case cases[] = {
      {"stopped between the write and the cut", stopped, old_bytes.c_str(), true},
      {"the same file with no backup", stopped, nullptr, false},
      {"extra lines the backup does not hold",
       new_bytes + "extra\r\n" + std::string(old_bytes.size() - new_bytes.size() - 7, 'x'), old_bytes.c_str(),
       false},
      {"a whole file", new_bytes, new_bytes.c_str(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rwtest::TempDir dir;
    write_file("RINGWARD.CFG", c.file);
    if (c.backup) write_file("RINGWARD.CFG.bak", c.backup);
    const std::vector<std::string> found = texts(Loaded().findings);
    EXPECT_EQ(!found.empty() && found.front() == cut_short, c.recognised) << ::testing::PrintToString(found);
  }
}

TEST(SettingsFindings, SummaryIsOneLineNamingTheFile) {
  EXPECT_EQ(settings::summary({}, settings::file_name), "");
  EXPECT_EQ(settings::summary({{0, "1 line instead of 22; lines 2-22 show defaults"}}, settings::file_name),
            "RINGWARD.CFG: 1 line instead of 22; lines 2-22 show defaults");
  EXPECT_EQ(settings::summary({{1, "longer than 79 characters: the rest is read as the next line"},
                               {12, "\"yes\" is not one of Yes, No"},
                               {13, "\"x\" is not one of Yes, No"}},
                              settings::file_name),
            "RINGWARD.CFG: line 1 longer than 79 characters: the rest is read as the next line; and 2 more findings");
  // A setting's line is named by the setting's label.
  EXPECT_EQ(settings::summary({{12, "\"yes\" is not one of Yes, No"}}, "node2/RINGWARD.CFG"),
            "node2/RINGWARD.CFG: Allow LD: \"yes\" is not one of Yes, No");
}

// What stands at the path decides how it is read; nothing may block.
TEST(SettingsLoad, TellsMissingRegularAndUnreadableApart) {
  rwtest::TempDir dir;
  Record r;
  EXPECT_EQ(settings::load(r).file.kind, FileState::Kind::missing);

  std::filesystem::create_directory("RINGWARD.CFG");
  settings::LoadResult folder = settings::load(r);
  EXPECT_EQ(folder.file.kind, FileState::Kind::unreadable);
  EXPECT_EQ(folder.file.reason, "it is a folder");
  std::filesystem::remove("RINGWARD.CFG");

  ASSERT_EQ(mkfifo("RINGWARD.CFG", 0600), 0);  // no writer: an ordinary open would hang
  settings::LoadResult fifo = settings::load(r);
  EXPECT_EQ(fifo.file.kind, FileState::Kind::unreadable);
  EXPECT_EQ(fifo.file.reason, "it is a FIFO, not a regular file");
  std::filesystem::remove("RINGWARD.CFG");

  std::filesystem::create_symlink("RINGWARD.CFG", "RINGWARD.CFG");
  settings::LoadResult loop = settings::load(r);
  EXPECT_EQ(loop.file.kind, FileState::Kind::unreadable);
  EXPECT_EQ(loop.file.reason, std::strerror(ELOOP));

  const Record untouched;
  EXPECT_EQ(r.line(6), untouched.line(6));
}

struct timespec modified(const char* path) {
  struct stat st;
  EXPECT_EQ(stat(path, &st), 0);
  return st.st_mtim;
}

// Unedited values leave an existing file as it is, whatever it holds.
TEST(SettingsSave, NothingEditedLeavesTheFileAlone) {
  const std::string odd_files[] = {
      "one\ntwo\n",                                     // LF ends, 2 lines
      kDefaults + std::string(100000, 'z') + "\r\n",    // a large tail
      defaults_with(6, "1234567890"),                   // a value longer than its field
  };
  for (const std::string& bytes : odd_files) {
    rwtest::TempDir dir;
    write_file("RINGWARD.CFG", bytes);
    const struct timespec before = modified("RINGWARD.CFG");
    Loaded loaded;
    EXPECT_EQ(settings::save(loaded.values, loaded.origin).outcome, Outcome::unchanged);
    EXPECT_EQ(read_file("RINGWARD.CFG"), bytes);
    const struct timespec after = modified("RINGWARD.CFG");
    EXPECT_EQ(after.tv_sec, before.tv_sec);
    EXPECT_EQ(after.tv_nsec, before.tv_nsec);
  }

  // With no file, the values shown are written.
  rwtest::TempDir dir;
  Loaded loaded;
  EXPECT_EQ(settings::save(loaded.values, loaded.origin).outcome, Outcome::saved);
  EXPECT_EQ(read_file("RINGWARD.CFG"), kDefaults);
}

TEST(SettingsSave, AFileChangedSinceItWasReadIsNotReplaced) {
  static constexpr const char* changed = "it was changed by another program since it was read";
  struct Change {
    const char* name;
    bool exists_at_load;
    void (*change)();
    const char* reason;
  };
  const Change changes[] = {
      {"rewritten in place", true, [] { write_file("RINGWARD.CFG", defaults_with(17, "99")); }, changed},
      {"replaced by rename", true,
       [] {
         write_file("other", kDefaults);
         ASSERT_EQ(rename("other", "RINGWARD.CFG"), 0);
       },
       changed},
      {"removed", true, [] { ASSERT_EQ(unlink("RINGWARD.CFG"), 0); }, "it was removed since it was read"},
      {"created", false, [] { write_file("RINGWARD.CFG", defaults_with(17, "99")); }, changed},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    rwtest::TempDir dir;
    if (c.exists_at_load) write_file("RINGWARD.CFG", kDefaults);
    Loaded loaded;
    c.change();
    const bool existed = rwtest::file_exists("RINGWARD.CFG");
    const std::string theirs = existed ? read_file("RINGWARD.CFG") : "";
    settings::find("max-sec")->value(loaded.values).assign("11");
    settings::SaveResult res = settings::save(loaded.values, loaded.origin);
    EXPECT_EQ(res.outcome, Outcome::conflict);
    EXPECT_EQ(res.reason, c.reason);
    EXPECT_EQ(rwtest::file_exists("RINGWARD.CFG"), existed);
    if (existed) {
      EXPECT_EQ(read_file("RINGWARD.CFG"), theirs);
    }

    // The operator chose to overwrite.
    EXPECT_EQ(settings::save(loaded.values, loaded.origin, true).outcome, Outcome::saved);
    EXPECT_EQ(read_file("RINGWARD.CFG"), defaults_with(6, "11"));
    // And the file saved is now the one the next save compares with.
    settings::find("max-sec")->value(loaded.values).assign("12");
    EXPECT_EQ(settings::save(loaded.values, loaded.origin).outcome, Outcome::saved);
  }
}

// A FIFO is no place for the settings: no save goes there, asked or not.
TEST(SettingsSave, AFifoIsNeverReplaced) {
  rwtest::TempDir dir;
  ASSERT_EQ(mkfifo("RINGWARD.CFG", 0600), 0);
  Loaded loaded;
  for (const bool overwrite : {false, true}) {
    SCOPED_TRACE(overwrite);
    settings::SaveResult res = settings::save(loaded.values, loaded.origin, overwrite);
    EXPECT_EQ(res.outcome, Outcome::refused);
    EXPECT_EQ(res.reason, "RINGWARD.CFG is a FIFO, not a regular file: the settings cannot be saved there");
    struct stat st;
    ASSERT_EQ(lstat("RINGWARD.CFG", &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
  }
}

// Copies that save at the same instant: exactly one replaces the file, each
// of the others is told it changed, and no temporary file is left.
TEST(SettingsSave, CopiesSavingAtOnceNeverLoseAChangeSilently) {
  constexpr int copies = 6;
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    rwtest::TempDir dir;
    write_file("RINGWARD.CFG", kDefaults);
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < copies; ++i) {
      const pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        Loaded loaded;
        settings::find("max-sec")->value(loaded.values).assign(std::to_string(10 + i));
        close(go[1]);
        char c;
        (void)!read(go[0], &c, 1);  // all start together once the pipe closes
        const Outcome outcome = settings::save(loaded.values, loaded.origin).outcome;
        _exit(outcome == Outcome::saved ? 0 : outcome == Outcome::conflict ? 1 : 2);
      }
      children.push_back(pid);
    }
    close(go[0]);
    close(go[1]);
    int saved = 0, conflicts = 0, winner = -1;
    for (int i = 0; i < copies; ++i) {
      int status = 0;
      waitpid(children[i], &status, 0);
      ASSERT_TRUE(WIFEXITED(status));
      if (WEXITSTATUS(status) == 0) {
        ++saved;
        winner = i;
      }
      if (WEXITSTATUS(status) == 1) ++conflicts;
    }
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(conflicts, copies - 1);
    EXPECT_EQ(read_file("RINGWARD.CFG"), defaults_with(6, std::to_string(10 + winner)));
    // The file and the backup the winner kept; no temporary file.
    EXPECT_EQ(read_file("RINGWARD.CFG.bak"), kDefaults);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 2);
  }
}

}  // namespace
