// import and diff: a JSON document of settings read, checked and saved all
// or none; two settings files compared. Run in-process in a scratch folder.
#include "app/import_diff.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/options.h"
#include "app/settings_document.h"
#include "support/temp_dir.h"

namespace {

using rwtest::read_file;
using rwtest::write_file;

// Read once when the test binary starts; the tests rewrite RINGWARD.CFG from these before each
// case.
const std::string defaults = read_file(FIXTURE_DIR "/settings/defaults.cfg");
const std::string tour = read_file(FIXTURE_DIR "/screens/tour.cfg");

// The file's bytes with line `line` (from 1) holding `value`.
std::string with_line(std::string file, int line, const std::string& value) {
  std::size_t start = 0;
  for (int i = 1; i < line; ++i) start = file.find("\r\n", start) + 2;
  return file.replace(start, file.find("\r\n", start) - start, value);
}

struct Outcome {
  int status;
  std::string out, err;
};

// Runs the command line `args` with `input` on standard input, in a UTF-8
// locale unless `utf8` is false.
Outcome run(std::vector<const char*> args, const std::string& input = "", bool utf8 = true) {
  // The program name goes in first, where argv[0] would hold it, so parse_options sees a full
  // command line; the same utf8 flag reaches both parsing and running.
  args.insert(args.begin(), "configrw");
  const rw::Parsed p = rw::parse_options(static_cast<int>(args.size()), args.data(), utf8);
  // A command line that fails to parse is reported here, yet the command still runs with whatever
  // options parse_options gave.
  EXPECT_EQ(p.error, "");
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = rw::run_command(p.options, in, out, err, utf8);
  return {status, out.str(), err.str()};
}

// Counts newline bytes, so a text without a final newline counts one line fewer.
std::size_t line_count(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

TEST(SettingsDocument, TakesShowsObjectsAndPlainStringsInTheirOrder) {
  const rw::SettingsDocument doc = rw::read_settings_document(
      R"({"ld-start": {"line": 14, "label": "LD Start", "value": "22:00", "default": "00:00  "},)"
      R"( "allow-ld": "yes", "modem-init": {"value": "AT\u00fe\\|"}, "flag-a": {"value": "\u25a0\u25a01"}})",
      true);
  ASSERT_EQ(doc.error, "");
  const std::vector<std::pair<std::string_view, std::string>> want = {
      {"ld-start", "22:00"}, {"allow-ld", "yes"}, {"modem-init", "AT\xC3\xBE\\|"}, {"flag-a", "\xE2\x96\xA0\xE2\x96\xA0" "1"}};
  ASSERT_EQ(doc.values.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(doc.values[i].setting->name, want[i].first);
    EXPECT_EQ(doc.values[i].value, want[i].second);
  }
  // An empty object with blanks around it is a document with no values and no error.
  EXPECT_TRUE(rw::read_settings_document(" {} ", true).values.empty());
  EXPECT_EQ(rw::read_settings_document(" {} ", true).error, "");
}

TEST(SettingsDocument, RefusesWhatIsNotADocumentOfSettingsInOneLine) {
  // The cases cover text that is not JSON (100000 nested brackets among them), JSON that is not an
  // object, unknown or repeated names, and values or object keys of the wrong type.
  const struct {
    std::string text;
    std::string error;  // the start of the message
  } cases[] = {
      {"", "not JSON: parse error at line 1, column 1"},
      {"{\"allow-ld\": \"Yes\"", "not JSON: parse error"},
      {"{\"allow-ld\": \"Yes\"} x", "not JSON: parse error"},
      {"{'allow-ld': 'Yes'}", "not JSON: parse error"},
      {"{\"allow-ld\": \"Y\xFF\"}", "not JSON: parse error"},  // not UTF-8
      {"allow-ld=Yes", "not JSON: parse error"},
      {std::string(100000, '['), "not JSON: parse error"},
      {R"({"max-sec": 1e400})", "cannot be read as JSON: number overflow parsing '1e400'"},
      {"[{\"allow-ld\": \"Yes\"}]", "an array, not a JSON object of settings by name"},
      {"\"Yes\"", "a string, not a JSON object of settings by name"},
      {"12", "a number, not a JSON object of settings by name"},
      {"null", "a null, not a JSON object of settings by name"},
      {R"({"allow-ld": "Yes", "nosuch": "1"})", R"(no setting is named "nosuch" (configrw names lists them))"},
      {R"({"carried-1": ""})", R"(no setting is named "carried-1")"},
      {R"({"Allow-LD": "Yes"})", R"(no setting is named "Allow-LD")"},
      {"{\"a\\nb\": 1}", R"(no setting is named "a\nb")"},
      {R"({"allow-ld": "Yes", "allow-ld": "No"})", R"("allow-ld" is given twice)"},
      {R"({"allow-ld": {"value": "Yes", "value": "No"}})", R"("value" is given twice)"},
      {R"({"allow-ld": 1})", R"(allow-ld: a number where a string or an object with a "value" is expected)"},
      {R"({"allow-ld": true})", "allow-ld: a boolean where"},
      {R"({"allow-ld": null})", "allow-ld: a null where"},
      {R"({"allow-ld": ["Yes"]})", "allow-ld: an array where"},
      {R"({"allow-ld": {"line": 12}})", R"(allow-ld: the object has no "value")"},
      {R"({"allow-ld": {"value": 1}})", R"(allow-ld: "value" is a number where a string is expected)"},
      {R"({"allow-ld": {"value": "Yes", "line": "12"}})", R"(allow-ld: "line" is a string where a line number is expected)"},
      {R"({"allow-ld": {"value": "Yes", "line": -1}})", R"(allow-ld: "line" is a number where a line number)"},
      {R"({"allow-ld": {"value": "Yes", "label": 5}})", R"(allow-ld: "label" is a number where a string)"},
      {R"({"allow-ld": {"value": "Yes", "Value": "No"}})", R"(allow-ld: "Value" is none of line, label, value and default)"},
  };
  // Each expected message is matched as a prefix, every error must fit on one line, and a refused
  // document yields no values, even when the settings before the bad one were good.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    const rw::SettingsDocument doc = rw::read_settings_document(c.text, true);
    EXPECT_EQ(doc.error.substr(0, c.error.size()), c.error) << doc.error;
    EXPECT_EQ(doc.error.find('\n'), std::string::npos) << doc.error;
    EXPECT_TRUE(doc.values.empty());
  }
}

// show --json of one file, imported into another, makes the same file.
TEST(Import, TheJsonOfOneFileMakesTheSameFile) {
  rwtest::TempDir dir;
  const std::pair<std::string, std::string> pairs[] = {{tour, defaults}, {defaults, tour}};
  // Each fixture is shown as JSON from RINGWARD.CFG and imported over the other in NODE2.CFG; the
  // result must match the source byte for byte, and diff must then find no difference.
  for (const auto& [from, into] : pairs) {
    write_file("RINGWARD.CFG", from);
    const Outcome shown = run({"show", "--json"});
    ASSERT_EQ(shown.status, 0);
    write_file("NODE2.CFG", into);
    // -f picks the file to write, and "-" makes standard input the source.
    const Outcome imported = run({"-f", "NODE2.CFG", "import", "-"}, shown.out);
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err, "");
    EXPECT_EQ(read_file("NODE2.CFG"), from);
    EXPECT_EQ(run({"diff", "NODE2.CFG"}).status, 0);
  }
  // Into a file that does not exist yet: the defaults beneath.
  write_file("RINGWARD.CFG", tour);
  // The JSON is saved to a file this time, so import also reads from a named source.
  write_file("tour.json", run({"show", "--json"}).out);
  EXPECT_EQ(run({"-f", "NODE3.CFG", "import", "tour.json"}).status, 0);
  EXPECT_EQ(read_file("NODE3.CFG"), tour);
}

// Values as set takes them typed are stored as set stores them; a value
// exactly as the file holds it, blanks that pad it included, byte for byte.
TEST(Import, StoresWhatSetStores) {
  rwtest::TempDir dir;
  // line is the file line the setting lives on and stored what it must hold afterwards. As the
  // cases expect, a plain string is normalised ("yes" becomes "Yes", "-" in flag-a becomes 0xFE
  // with two padding blanks), an object's "value" is kept as given, and max-sec keeps four
  // trailing blanks but loses seventeen.
  const struct {
    const char* document;
    int line;
    std::string stored;
  } cases[] = {
      {R"({"allow-ld": "yes"})", 12, "Yes"},
      {R"({"allow-ld": {"value": "No "}})", 12, "No "},
      {R"({"language": "francais"})", 22, "Francais"},
      {R"({"language": "ASK      "})", 22, "ASK      "},
      {R"({"flag-a": "1-0t----"})", 8, "1\xFE" "0T\xFE\xFE\xFE\xFE  "},
      {R"({"flag-a": "\u25a0\u25a0\u25a0\u25a0\u25a0\u25a0\u25a01  "})", 8, "\xFE\xFE\xFE\xFE\xFE\xFE\xFE" "1  "},
      {R"({"max-sec": "25"})", 6, "25"},
      {R"({"max-sec": "25    "})", 6, "25    "},
      {R"({"max-sec": "25                 "})", 6, "25"},
      {R"({"ld-start": "22:00"})", 14, "22:00"},
      {R"({"modem-init": "ATZ                      "})", 3, "ATZ                      "},
      {R"({"modem-init": "AT DT"})", 3, "AT DT"},
      {R"({"dial-suffix": ""})", 5, ""},
  };
  // Each case starts from the defaults, and the whole file is compared with the defaults with only
  // that one line changed, so no other line may move.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    write_file("RINGWARD.CFG", defaults);
    const Outcome r = run({"import", "-"}, c.document);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_file("RINGWARD.CFG"), with_line(defaults, c.line, c.stored));
  }
}

TEST(Import, AllOrNoneWithTheChecksOfSet) {
  rwtest::TempDir dir;
  // The inode and the modification time are taken before and after, so the checks catch a rewrite
  // with the same bytes as well as a replacement by a new file.
  struct stat before {}, after {};
  // Checks on values list every failing setting, each on its own line, before one closing line; a
  // document that cannot be read gives a single line naming standard input as the source.
  const struct {
    const char* document;
    std::vector<const char*> lines;  // each a line of the messages, in order
  } cases[] = {
      {R"({"allow-ld": "Yes", "ld-start": "25:00"})",
       {"configrw: ld-start: \"25:00\" is not a time from 00:00 to 23:59 (--force writes it anyway)",
        "configrw: nothing was set"}},
      {R"({"max-sec": "abc", "language": "Deutsch"})",
       {"configrw: max-sec: \"abc\" is not a number (--force writes it anyway)",
        "configrw: language: \"Deutsch\" is not one of English, Francais, ASK", "configrw: nothing was set"}},
      {R"({"modem-init": "AT\u0007Z"})",
       {"configrw: modem-init: \"AT\\aZ\" holds a control character", "configrw: nothing was set"}},
      {R"({"modem-init": "AT\u20acZ"})",
       {"configrw: modem-init: \"AT\xE2\x82\xACZ\" holds a character that code page 437 does not have",
        "configrw: nothing was set"}},
      {R"({"flag-a": "1-0T"})", {"configrw: flag-a: \"1-0T\" is not eight of \xE2\x96\xA0 1 0 T (- for \xE2\x96\xA0)", "configrw: nothing was set"}},
      {R"({"allow-ld": "Yes", "nosuch": "1"})",
       {"configrw: standard input: no setting is named \"nosuch\" (configrw names lists them); nothing was set"}},
      {"[]", {"configrw: standard input: an array, not a JSON object of settings by name; nothing was set"}},
      {R"({"allow-ld": true})",
       {"configrw: standard input: allow-ld: a boolean where a string or an object with a \"value\" is expected; nothing was set"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    write_file("RINGWARD.CFG", tour);
    ASSERT_EQ(stat("RINGWARD.CFG", &before), 0);
    const Outcome r = run({"import", "-"}, c.document);
    ASSERT_EQ(stat("RINGWARD.CFG", &after), 0);
    // Every refusal ends with status 1 and nothing on standard output.
    EXPECT_EQ(r.status, 1);
    std::string want;
    for (const char* line : c.lines) want += std::string(line) + "\n";
    EXPECT_EQ(r.err, want);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(read_file("RINGWARD.CFG"), tour);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  }
}

// --force means for import what it means for set.
TEST(Import, ForceTakesWhatSetForceTakes) {
  rwtest::TempDir dir;
  // Each pair of value and setting is written once by set --force and once by import --force, from
  // the same defaults; both must end with the same status and the same file, and EXPECT_NE makes
  // sure --force did change the file.
  for (const char* value : {"abc", "25:00"}) {
    SCOPED_TRACE(value);
    for (const char* setting : {"max-sec", "ld-start"}) {
      const std::string document = std::string("{\"") + setting + "\": \"" + value + "\"}";
      const std::string assignment = std::string(setting) + "=" + value;
      write_file("RINGWARD.CFG", defaults);
      const Outcome set = run({"set", assignment.c_str(), "--force"});
      const std::string by_set = read_file("RINGWARD.CFG");
      write_file("RINGWARD.CFG", defaults);
      const Outcome imported = run({"import", "-", "--force"}, document);
      EXPECT_EQ(imported.status, set.status);
      EXPECT_EQ(read_file("RINGWARD.CFG"), by_set);
      EXPECT_NE(by_set, defaults);
    }
  }
}

TEST(Import, ASourceThatCannotBeReadIsNamed) {
  rwtest::TempDir dir;
  write_file("RINGWARD.CFG", tour);
  ASSERT_EQ(mkdir("folder", 0700), 0);
  // Read errors carry the source's name and the system's error text, and the settings file stays
  // as it was.
  const struct {
    const char* source;
    const char* err;
  } cases[] = {
      {"nosuch.json", "configrw: nosuch.json cannot be read: No such file or directory; nothing was set\n"},
      {"folder", "configrw: folder cannot be read: Is a directory; nothing was set\n"},
  };
  for (const auto& c : cases) {
    const Outcome r = run({"import", c.source});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
  }
  EXPECT_EQ(read_file("RINGWARD.CFG"), tour);
}

TEST(Diff, ListsTheSettingsThatDiffer) {
  rwtest::TempDir dir;
  const struct {
    std::string mine, other;
    int status;
    std::string out;
  } cases[] = {
      {defaults, defaults, 0, ""},
      // Blanks that pad a value and the carried lines are no settings' values.
      {defaults, with_line(with_line(defaults, 12, "No"), 1, "a carried line"), 0, ""},
      {defaults, with_line(with_line(defaults, 14, "22:00"), 12, "Yes"), 1,
       "--- RINGWARD.CFG\n+++ OTHER.CFG\n-allow-ld=No\n+allow-ld=Yes\n-ld-start=00:00\n+ld-start=22:00\n"},
      {with_line(defaults, 8, "1\xFE\xFE\xFE\xFE\xFE\xFE\xFE  "), defaults, 1,
       "--- RINGWARD.CFG\n+++ OTHER.CFG\n-flag-a=1\xE2\x96\xA0\xE2\x96\xA0\xE2\x96\xA0\xE2\x96\xA0\xE2\x96\xA0\xE2\x96\xA0\xE2\x96\xA0\n"
       "+flag-a=\xE2\x96\xA0\xE2\x96\xA0\xE2\x96\xA0\xE2\x96\xA0\xE2\x96\xA0\xE2\x96\xA0\xE2\x96\xA0\xE2\x96\xA0\n"},
      // A file the editor did not write is compared as the editor reads it.
      {defaults, "only one line\n", 0, ""},
  };
  for (const auto& c : cases) {
    write_file("RINGWARD.CFG", c.mine);
    write_file("OTHER.CFG", c.other);
    const Outcome r = run({"diff", "OTHER.CFG"});
    EXPECT_EQ(r.status, c.status) << c.out;
    EXPECT_EQ(r.out, c.out);
    // diff only reads: neither file may change.
    EXPECT_EQ(read_file("RINGWARD.CFG"), c.mine);
    EXPECT_EQ(read_file("OTHER.CFG"), c.other);
  }
  // The loop leaves RINGWARD.CFG holding the defaults and OTHER.CFG the one-line file; compared
  // the other way round with -f, they must still show no difference.
  EXPECT_EQ(line_count(run({"-f", "OTHER.CFG", "diff", "RINGWARD.CFG"}).out), 0u);
}

// As diff's: status 2 when either file cannot be compared, and nothing on
// standard output.
TEST(Diff, TroubleIsStatusTwo) {
  rwtest::TempDir dir;
  write_file("RINGWARD.CFG", defaults);
  ASSERT_EQ(mkdir("folder", 0700), 0);
  const struct {
    std::vector<const char*> args;
    std::string err;
  } cases[] = {
      {{"diff", "nosuch.cfg"}, "configrw: nosuch.cfg does not exist\n"},
      {{"-f", "nosuch.cfg", "diff", "RINGWARD.CFG"}, "configrw: nosuch.cfg does not exist\n"},
      {{"diff", "folder"}, "configrw: folder cannot be read: "},
  };
  // A missing file on either side and a folder each give status 2, one line on standard error and
  // nothing on standard output; the folder's message is checked only up to where the system's
  // reason begins.
  for (const auto& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
    EXPECT_EQ(line_count(r.err), 1u);
  }
}

// What a message quotes from an argument, a file's name or a document
// cannot drive the terminal: control bytes are escaped, and outside UTF-8
// so is every byte above 127.
TEST(ImportDiffMessages, QuoteNamesAndValuesEscaped) {
  rwtest::TempDir dir;
  write_file("RINGWARD.CFG", defaults);
  write_file("n\x1b.cfg", with_line(defaults, 12, "Yes"));
  ASSERT_EQ(mkdir("fold\x1b", 0700), 0);
  // The cases expect ESC printed as \e, BEL as \a and a backslash doubled; outside UTF-8 every
  // byte above 127 becomes \xNN, and in UTF-8 the C1 character U+009B is still escaped as its
  // bytes \xc2\x9b while é is kept.
  const struct {
    std::vector<const char*> args;
    std::string input;
    bool utf8;
    int status;
    std::string out, err;
  } cases[] = {
      {{"diff", "no\x1b[2J.cfg"}, "", true, 2, "", "configrw: no\\e[2J.cfg does not exist\n"},
      {{"-f", "n\xc5\x93\x07.cfg", "diff", "RINGWARD.CFG"}, "", false, 2, "",
       "configrw: n\\xc5\\x93\\a.cfg does not exist\n"},
      {{"diff", "fold\x1b"}, "", true, 2, "", "configrw: fold\\e cannot be read: it is a folder\n"},
      {{"diff", "n\x1b.cfg"}, "", true, 1, "--- RINGWARD.CFG\n+++ n\\e.cfg\n-allow-ld=No\n+allow-ld=Yes\n", ""},
      {{"import", "no\x1b.json"}, "", true, 1, "",
       "configrw: no\\e.json cannot be read: No such file or directory; nothing was set\n"},
      {{"import", "-"}, R"({"no\u001bname\u00e9": "1"})", true, 1, "",
       "configrw: standard input: no setting is named \"no\\ename\xc3\xa9\" (configrw names lists them); nothing was "
       "set\n"},
      {{"import", "-"}, R"({"no\u001bname\u00e9": "1"})", false, 1, "",
       "configrw: standard input: no setting is named \"no\\ename\\xc3\\xa9\" (configrw names lists them); nothing "
       "was set\n"},
      {{"import", "-"}, R"({"allow-ld": {"value": "Yes", "v\u009b": 1}})", true, 1, "",
       "configrw: standard input: allow-ld: \"v\\xc2\\x9b\" is none of line, label, value and default; nothing was "
       "set\n"},
      {{"import", "-"}, R"({"modem-init": "AT\u001b[2J\\"})", true, 1, "",
       "configrw: modem-init: \"AT\\e[2J\\\\\" holds a control character\nconfigrw: nothing was set\n"},
      {{"-f", "r\x1b.cfg", "restore"}, "", true, 1, "",
       "configrw: r\\e.cfg was not restored: r\\e.cfg.bak does not exist: there is no backup to restore\n"},
  };
  for (const auto& c : cases) {
    // Each case is traced by its expected message, since several cases share the same arguments.
    SCOPED_TRACE(c.err);
    const Outcome r = run(c.args, c.input, c.utf8);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
  // None of these commands may change RINGWARD.CFG, not even the restore that finds no backup.
  EXPECT_EQ(read_file("RINGWARD.CFG"), defaults);
}

// The JSON holds the exact characters in every locale: import does not take
// the ASCII stand-ins that set takes back where the locale is not UTF-8.
TEST(Import, TakesNoStandInsInAnyLocale) {
  rwtest::TempDir dir;
  // In both locales the exact glyph U+25A0 is stored as 0xFE, while the same flags written with
  // '#' in place of the glyph are refused and leave the file as it was.
  for (const bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8);
    write_file("RINGWARD.CFG", defaults);
    const Outcome exact = run({"import", "-"}, R"({"flag-a": "1\u25a00T\u25a0\u25a0\u25a0\u25a0"})", utf8);
    EXPECT_EQ(exact.status, 0) << exact.err;
    EXPECT_EQ(read_file("RINGWARD.CFG"), with_line(defaults, 8, "1\xFE" "0T\xFE\xFE\xFE\xFE"));
    write_file("RINGWARD.CFG", defaults);
    const Outcome stand_ins = run({"import", "-"}, R"({"flag-a": "1#0T####"})", utf8);
    EXPECT_EQ(stand_ins.status, 1);
    EXPECT_EQ(read_file("RINGWARD.CFG"), defaults);
  }
}

}  // namespace
