#include "settings/file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "settings/catalog.h"
#include "support/temp_dir.h"

namespace {

using rwtest::read_file;
using rwtest::write_file;
using settings::Record;
using ::testing::EndsWith;

const std::string kFixture = std::string(FIXTURE_DIR) + "/settings/defaults.cfg";

// Saves over whatever stands at the path, as after the operator confirmed it.
settings::SaveResult save_over(Record& r) {
  settings::Origin origin;
  return settings::save(r, origin, true);
}

// The value of the table's row named `name`, the carried lines' too.
settings::TextRef value(Record& r, std::string_view name) {
  for (const settings::Setting& s : settings::table) {
    if (s.name == name) return s.value(r);
  }
  throw std::invalid_argument("no row is named " + std::string(name));
}

std::vector<std::string> values(Record& r) {
  std::vector<std::string> out;
  for (const auto& v : settings::file_lines(r)) out.emplace_back(v.view());
  return out;
}

std::vector<std::string> dir_listing() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(SettingsFile, SavedDefaultsAreExactlyTheExpectedBytes) {
  rwtest::TempDir dir;
  Record r;
  ASSERT_TRUE(save_over(r).ok());
  EXPECT_EQ(read_file("RINGWARD.CFG"), read_file(kFixture));
}

TEST(SettingsFile, MissingOrUnreadableFileKeepsTheValues) {
  rwtest::TempDir dir;
  Record r;
  value(r, "max-sec").assign("99");
  std::vector<std::string> before = values(r);
  settings::load(r);
  EXPECT_EQ(values(r), before);

  std::filesystem::create_directory("RINGWARD.CFG");
  settings::load(r);
  EXPECT_EQ(values(r), before);
}

// A file whose every line differs lands in the right fields, named one by
// one, and is written back in the same order.
TEST(SettingsFile, EachLineBelongsToItsSetting) {
  rwtest::TempDir dir;
  const std::string fixture = std::string(FIXTURE_DIR) + "/settings/distinct.cfg";
  write_file("RINGWARD.CFG", read_file(fixture));
  Record r;
  settings::load(r);
  const std::pair<const char*, const char*> expected[] = {
      {"carried one", "carried-1"}, {"carried two", "carried-2"}, {"MINIT", "modem-init"},
      {"PREFIX", "dial-prefix"},    {"SUFFIX", "dial-suffix"},    {"SEC", "max-sec"},
      {"VERSEC", "ver-sec"},        {"FLAGA", "flag-a"},          {"FLAGB", "flag-b"},
      {"FLAGC", "flag-c"},          {"FLAGD", "flag-d"},          {"LDA", "allow-ld"},
      {"LDV", "verify-only"},       {"START", "ld-start"},        {"END", "ld-end"},
      {"BRD", "message-brd"},       {"DLY", "modem-delay"},       {"N", "dial-attempts"},
      {"FLF", "logoff-fail"},       {"DUP", "allow-dupes"},       {"CHECKS", "dupe-checks"},
      {"LANGUAGE", "language"},
  };
  for (const auto& [want, name] : expected) EXPECT_EQ(value(r, name).view(), want) << name;

  unlink("RINGWARD.CFG");
  ASSERT_TRUE(save_over(r).ok());
  EXPECT_EQ(read_file("RINGWARD.CFG"), read_file(fixture));
}

TEST(SettingsFile, SaveThenLoadReproducesEveryValue) {
  rwtest::TempDir dir;
  Record r;
  value(r, "carried-1").assign(std::string(59, 'c'));
  value(r, "carried-2").assign("  carried \xFE\xB0 line two  ");
  value(r, "max-sec").assign("5");  // shorter than the default: must load back short
  value(r, "flag-b").assign("1\xFE" "0T\xFE\xFE" "10  ");
  value(r, "modem-init").assign("AT&F|                    ");
  value(r, "language").assign("Deutsch");  // a value the cycle does not know
  std::vector<std::string> saved = values(r);
  ASSERT_TRUE(save_over(r).ok());

  Record back;
  settings::load(back);
  EXPECT_EQ(values(back), saved);
  EXPECT_EQ(value(back, "max-sec").view(), "5");
}

// Builds a file from lines joined by CR LF, with a final CR LF.
std::string crlf(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

struct LoadCase {
  const char* name;
  std::string bytes;
  // Expected values by file line (1-based); lines not named keep their defaults.
  std::vector<std::pair<int, std::string>> expect;
};

std::vector<LoadCase> load_cases() {
  const std::string x79(79, 'x');
  return {
      {"empty file", "", {}},
      {"fewer lines than the record has", crlf({"one", "two", "AT"}), {{1, "one"}, {2, "two"}, {3, "AT"}}},
      {"bare LF line ends", "one\ntwo\nATM0\n", {{1, "one"}, {2, "two"}, {3, "ATM0"}}},
      {"last line without a line end", "one\r\ntwo", {{1, "one"}, {2, "two"}}},
      {"empty lines give empty values", crlf({"", "", "", "", "", ""}),
       {{1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}, {6, ""}}},
      {"a lone CR is part of the value", "a\rb\r\n", {{1, "a\rb"}}},
      {"a 79-character line is one line", crlf({x79, "next"}), {{1, std::string(59, 'x')}, {2, "next"}}},
      {"an 80-character line comes in two pieces", crlf({x79 + "y", "next"}),
       {{1, std::string(59, 'x')}, {2, "y"}, {3, "next"}}},
      {"a 200-character line comes in three pieces",
       crlf({std::string(79, 'a') + std::string(79, 'b') + std::string(42, 'c'), "next"}),
       {{1, std::string(59, 'a')}, {2, std::string(35, 'b')}, {3, std::string(25, 'c')}, {4, "next"}}},
      {"a line longer than its field is cut",
       crlf({"", "", "", "", "", "1234567890", "", "\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE" "TT11"}),
       {{1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}, {6, "123456"}, {7, ""}, {8, "\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE" "TT"}}},
      {"a NUL byte ends the value", std::string("ab\0cd\r\n", 7), {{1, "ab"}}},
  };
}

// Lines the file does not have keep whatever the record held before, here
// values that are not the defaults.
Record earlier_values() {
  Record r;
  for (settings::TextRef v : settings::file_lines(r)) v.assign("earlier");
  return r;
}

TEST(SettingsFile, LoadsAwkwardFiles) {
  for (const LoadCase& c : load_cases()) {
    SCOPED_TRACE(c.name);
    rwtest::TempDir dir;
    write_file("RINGWARD.CFG", c.bytes);
    Record r = earlier_values();
    std::vector<std::string> want = values(r);
    settings::load(r);
    for (const auto& [line, value] : c.expect) want[line - 1] = value;
    EXPECT_EQ(values(r), want);
  }
}

// Every byte value but the line ends, spread over many long lines: nothing
// overflows, and the next save is 22 well-formed lines.
TEST(SettingsFile, BinaryBytesLoadAndSaveWellFormed) {
  rwtest::TempDir dir;
  std::string noise;
  // Each round starts at another byte, so every value lands in every field.
  for (int round = 0; round < 8; ++round)
    for (int i = 0; i < 256; ++i) {
      int b = (i + round * 37) % 256;
      if (b != '\n' && b != '\r') noise += static_cast<char>(b);
    }
  write_file("RINGWARD.CFG", noise);
  Record r;
  settings::load(r);

  // With no line ends at all, line k is the k-th piece of 79 bytes, cut to
  // its line's capacity and at a NUL.
  std::vector<std::string> want;
  for (std::size_t k = 0; k < settings::file_line_count; ++k) {
    std::string piece = noise.substr(79 * k, 79).substr(0, settings::by_line()[k]->capacity);
    want.push_back(piece.substr(0, piece.find('\0')));
  }
  EXPECT_EQ(values(r), want);

  ASSERT_TRUE(save_over(r).ok());
  std::string saved = read_file("RINGWARD.CFG");
  std::size_t lines = 0, start = 0;
  for (std::size_t end; (end = saved.find("\r\n", start)) != std::string::npos; start = end + 2) {
    EXPECT_EQ(saved.substr(start, end - start).find_first_of("\r\n"), std::string::npos);
    ++lines;
  }
  EXPECT_EQ(lines, 22u);
  EXPECT_EQ(start, saved.size());
}

TEST(SettingsFile, SaveKeepsPermissionBits) {
  rwtest::TempDir dir;
  Record r;
  struct stat st;
  for (mode_t mode : {0640, 02750, 0604}) {
    write_file("RINGWARD.CFG", "old\r\n");
    ASSERT_EQ(chmod("RINGWARD.CFG", mode), 0);
    ASSERT_TRUE(save_over(r).ok());
    ASSERT_EQ(stat("RINGWARD.CFG", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
  }

  // A new file gets 0666 less the umask.
  unlink("RINGWARD.CFG");
  mode_t old_mask = umask(027);
  bool ok = save_over(r).ok();
  umask(old_mask);
  ASSERT_TRUE(ok);
  ASSERT_EQ(stat("RINGWARD.CFG", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(SettingsFile, SaveThroughASymbolicLinkReplacesItsTarget) {
  rwtest::TempDir dir;
  std::filesystem::create_directory("real");
  write_file("real/ring.cfg", "old\r\n");
  std::filesystem::create_symlink("real/ring.cfg", "RINGWARD.CFG");
  Record r;
  ASSERT_TRUE(save_over(r).ok());
  EXPECT_TRUE(std::filesystem::is_symlink("RINGWARD.CFG"));
  EXPECT_EQ(read_file("real/ring.cfg"), read_file(kFixture));
  EXPECT_EQ(dir_listing(), (std::vector<std::string>{"RINGWARD.CFG", "real"}));
  }

// Left by saves that were killed: the old fixed name and the per-save names.
TEST(SettingsFile, StaleTemporaryFilesAreRemoved) {
  rwtest::TempDir dir;
  write_file("RINGWARD.CFG.tmp", "half a save");
  write_file("RINGWARD.CFG.tmp-4242-0", "half another");
  Record r;
  ASSERT_TRUE(save_over(r).ok());
  EXPECT_EQ(read_file("RINGWARD.CFG"), read_file(kFixture));
  EXPECT_EQ(dir_listing(), std::vector<std::string>{"RINGWARD.CFG"});
}

// A save that fails names the system's reason, leaves the old file exactly as
// it was and leaves no temporary file behind.
TEST(SettingsFile, FailedSavesReportTheReasonAndKeepTheOldFile) {
  const std::string old_bytes = "old settings\r\n";
  Record r;

  {
    SCOPED_TRACE("RINGWARD.CFG is a directory");
    rwtest::TempDir dir;
    std::filesystem::create_directory("RINGWARD.CFG");
    settings::SaveResult res = save_over(r);
    EXPECT_FALSE(res.ok());
    EXPECT_EQ(res.outcome, settings::SaveResult::Outcome::refused);
    EXPECT_EQ(res.reason, "RINGWARD.CFG is a folder: the settings cannot be saved there");
    EXPECT_EQ(dir_listing(), std::vector<std::string>{"RINGWARD.CFG"});
  }
  {
    SCOPED_TRACE("the directory is missing");
    rwtest::TempDir dir;
    settings::Origin origin;
    settings::SaveResult res = settings::save(r, origin, false, "nowhere/RINGWARD.CFG");
    EXPECT_FALSE(res.ok());
    EXPECT_EQ(res.reason, std::string("cannot create a file in nowhere: ") + std::strerror(ENOENT));
    EXPECT_TRUE(dir_listing().empty());
  }
  {
    SCOPED_TRACE("the current directory was removed");
    rwtest::TempDir dir;
    std::filesystem::create_directory("gone");
    ASSERT_EQ(chdir("gone"), 0);
    ASSERT_EQ(rmdir("../gone"), 0);
    settings::SaveResult res = save_over(r);
    EXPECT_FALSE(res.ok());
    EXPECT_THAT(res.reason, EndsWith(std::strerror(ENOENT)));
  }
  {
    SCOPED_TRACE("no space: the file-size limit is reached");
    rwtest::TempDir dir;
    write_file("RINGWARD.CFG", old_bytes);
    struct rlimit saved_limit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved_limit), 0);
    // SIGXFSZ keeps its default action: the save itself must not die of it.
    struct rlimit small = saved_limit;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    settings::SaveResult res = save_over(r);
    setrlimit(RLIMIT_FSIZE, &saved_limit);
    EXPECT_FALSE(res.ok());
    EXPECT_EQ(res.reason, std::strerror(EFBIG));
    EXPECT_EQ(read_file("RINGWARD.CFG"), old_bytes);
    // The backup, smaller, was made before the file failed: a copy of it.
    EXPECT_EQ(read_file("RINGWARD.CFG.bak"), old_bytes);
    EXPECT_EQ(dir_listing(), (std::vector<std::string>{"RINGWARD.CFG", "RINGWARD.CFG.bak"}));
  }
}

}  // namespace
