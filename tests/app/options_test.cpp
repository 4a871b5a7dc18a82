// The command line's parsing: commands, operands, options in any place, and
// wrong usage named in one line; the table of commands as --help shows it.
#include "app/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/commands.h"

namespace {

// Parses `args` as the words after the program's name; the `true` asks for messages as a UTF-8
// locale shows them, the flag that WrongUsageNamesArgumentsEscaped varies.
rw::Parsed parse(std::vector<const char*> args) {
  // Put in front so that each case lists only what follows the program's name, as argc and argv
  // would hold it.
  args.insert(args.begin(), "configrw");
  return rw::parse_options(static_cast<int>(args.size()), args.data(), true);
}

// Joins the arguments with single spaces for failure traces, so {"-f", "x"} reads "-f x" and a
// case with no arguments reads "(none)" rather than an empty string.
std::string joined(const std::vector<const char*>& args) {
  std::string text;
  // The separator depends on whether `text` is still empty, so no leading space is added; an empty
  // first argument therefore leaves no space before the second.
  for (const char* arg : args) text += std::string(text.empty() ? "" : " ") + arg;
  return text.empty() ? "(none)" : text;
}

// Each case runs one command line through parse and checks every field it yields; RINGWARD.CFG is
// the file expected when no -f or --file is given, and --help and --version expect an empty file.
TEST(Options, CommandsOperandsAndFiles) {
  const struct {
    std::vector<const char*> args;
    const char* command;  // its name; "" for the editor
    const char* file;
    std::vector<std::string> operands;
    // The four option flags expected, in the order they are checked below.
    bool changed, json, force, list_commands;
  } cases[] = {
      {{}, "", "RINGWARD.CFG", {}, false, false, false, false},
      {{"-f", "node2/R.CFG"}, "", "node2/R.CFG", {}, false, false, false, false},
      {{"show", "--json", "--changed"}, "show", "RINGWARD.CFG", {}, true, true, false, false},
      {{"--file", "a", "get", "ld-end"}, "get", "a", {"ld-end"}, false, false, false, false},
      {{"get", "ld-end", "allow-ld", "ld-end"}, "get", "RINGWARD.CFG", {"ld-end", "allow-ld", "ld-end"}, false, false,
       false, false},
      {{"set", "a=1", "--force", "b=2", "--file=x"}, "set", "x", {"a=1", "b=2"}, false, false, true, false},
      {{"set", "ld-end=06:30"}, "set", "RINGWARD.CFG", {"ld-end=06:30"}, false, false, false, false},
      {{"set", "--", "a=-x", "--force"}, "set", "RINGWARD.CFG", {"a=-x", "--force"}, false, false, false, false},
      {{"--", "get", "-"}, "get", "RINGWARD.CFG", {"-"}, false, false, false, false},
      {{"import", "-", "--force", "-f", "n2"}, "import", "n2", {"-"}, false, false, true, false},
      {{"--force", "import", "a.json"}, "import", "RINGWARD.CFG", {"a.json"}, false, false, true, false},
      {{"diff", "node2/R.CFG"}, "diff", "RINGWARD.CFG", {"node2/R.CFG"}, false, false, false, false},
      {{"check", "-f", "y"}, "check", "y", {}, false, false, false, false},
      {{"names"}, "names", "RINGWARD.CFG", {}, false, false, false, false},
      {{"--commands", "names"}, "names", "RINGWARD.CFG", {}, false, false, false, true},
      {{"--help"}, "--help", "", {}, false, false, false, false},
      {{"--version"}, "--version", "", {}, false, false, false, false},
  };
  for (const auto& c : cases) {
    const rw::Parsed p = parse(c.args);
    // Puts the joined command line on every failure reported in this iteration.
    SCOPED_TRACE(joined(c.args));
    EXPECT_EQ(p.error, "");
    // ASSERT ends this case before the next line reads through a null command.
    ASSERT_NE(p.options.command, nullptr);
    EXPECT_EQ(p.options.command->name, c.command);
    EXPECT_EQ(p.options.file, c.file);
    EXPECT_EQ(p.options.operands, c.operands);
    EXPECT_EQ(p.options.changed, c.changed);
    EXPECT_EQ(p.options.json, c.json);
    EXPECT_EQ(p.options.force, c.force);
    EXPECT_EQ(p.options.list_commands, c.list_commands);
  }
}

// The editor's terminal options: the charset stays unset unless given, the mouse is on unless
// --no-mouse is given, and when --charset or --esc-delay is repeated the last one counts.
TEST(Options, TheEditorsOwnOptions) {
  const struct {
    std::vector<const char*> args;
    std::optional<term::GlyphSet> charset;
    bool mouse;
    // Defaulted so that cases without --esc-delay can leave this field out of their initializer.
    std::optional<std::int64_t> esc_delay = std::nullopt;
  } cases[] = {
      {{}, std::nullopt, true},
      {{"--charset=utf-8"}, term::GlyphSet::utf8, true},
      {{"--charset=utf8", "-f", "x"}, term::GlyphSet::utf8, true},
      {{"--no-mouse", "--charset=cp437"}, term::GlyphSet::cp437, false},
      {{"--charset=cp437", "--charset=ascii"}, term::GlyphSet::ascii, true},
      {{"--esc-delay=0"}, std::nullopt, true, 0},
      {{"--esc-delay=500", "--no-mouse"}, std::nullopt, false, 500},
      {{"--esc-delay=10000"}, std::nullopt, true, 10000},
      {{"--esc-delay=20", "--esc-delay=300"}, std::nullopt, true, 300},
  };
  for (const auto& c : cases) {
    const rw::Parsed p = parse(c.args);
    SCOPED_TRACE(joined(c.args));
    EXPECT_EQ(p.error, "");
    // With no command word the editor is chosen, and it is the first row of the command table,
    // whose name CommandTable checks is empty.
    EXPECT_EQ(p.options.command, &rw::commands().front());
    EXPECT_EQ(p.options.terminal.charset, c.charset);
    EXPECT_EQ(p.options.terminal.mouse, c.mouse);
    EXPECT_EQ(p.options.terminal.esc_delay, c.esc_delay);
  }
}

// Each wrong command line gives exactly one message naming the first argument that cannot stand
// where it is; a second settings file is reported with both names.
TEST(Options, WrongUsageIsNamed) {
  const struct {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--bogus"}, "unexpected argument '--bogus'"},
      {{"x", "--help"}, "unexpected argument 'x'"},
      {{"--help", "show"}, "unexpected argument 'show'"},
      {{"--version", "--version"}, "unexpected argument '--version'"},
      {{"--", "--help"}, "unexpected argument '--'"},
      {{"frob"}, "unexpected argument 'frob'"},
      {{"-"}, "unexpected argument '-'"},
      {{"show", "extra"}, "unexpected argument 'extra'"},
      {{"get"}, "get needs a setting's name"},
      {{"set"}, "set needs NAME=VALUE"},
      {{"-f"}, "'-f' needs a file name"},
      {{"--file="}, "the settings file's name is empty"},
      {{"get", "a", "--json"}, "'--json' goes with show only"},
      {{"--force"}, "'--force' goes with set or import only"},
      {{"diff", "other", "--force"}, "'--force' goes with set or import only"},
      {{"import"}, "import needs a JSON file, or - for standard input"},
      {{"diff"}, "diff needs the settings file to compare with"},
      {{"diff", "a", "b"}, "unexpected argument 'b'"},
      {{"--charset=ebcdic"}, "'--charset=ebcdic': --charset takes utf-8, cp437 or ascii"},
      {{"--charset="}, "'--charset=': --charset takes utf-8, cp437 or ascii"},
      {{"-f", "a", "-f", "b"}, "the settings file is given twice: 'a' and 'b'"},
      {{"--file=a", "show", "--file", "a"}, "the settings file is given twice: 'a' and 'a'"},
      {{"-f", "a", "--file="}, "the settings file is given twice: 'a' and ''"},
      {{"-f", "a", "restore", "-f", "b"}, "the settings file is given twice: 'a' and 'b'"},
      {{"--charset"}, "unexpected argument '--charset'"},
      {{"--no-mouse=1"}, "unexpected argument '--no-mouse=1'"},
      {{"--esc-delay="}, "'--esc-delay=': --esc-delay takes a number of milliseconds from 0 to 10000"},
      {{"--esc-delay=10001"}, "'--esc-delay=10001': --esc-delay takes a number of milliseconds from 0 to 10000"},
      {{"--esc-delay=-5"}, "'--esc-delay=-5': --esc-delay takes a number of milliseconds from 0 to 10000"},
      {{"--esc-delay=1s"}, "'--esc-delay=1s': --esc-delay takes a number of milliseconds from 0 to 10000"},
      {{"--esc-delay", "300"}, "unexpected argument '--esc-delay'"},
      {{"--charset=ascii", "show", "--no-mouse"}, "'--charset=ascii' goes with the editor only"},
      // A command's option given elsewhere is named before an editor's option.
      {{"show", "--no-mouse", "--force"}, "'--force' goes with set or import only"},
      {{"get", "--force", "--json", "a"}, "'--force' goes with set or import only"},
  };
  // Only the error is compared; the options of a failed parse are not looked at.
  for (const auto& c : cases) {
    EXPECT_EQ(parse(c.args).error, c.error) << joined(c.args);
  }
}

// What the messages quote is shown as the locale's encoding allows, control
// bytes escaped.
TEST(Options, WrongUsageNamesArgumentsEscaped) {
  // Each message as a UTF-8 locale shows it and as any other does; controls are escaped the same
  // way in both, and only the well-formed UTF-8 "n\xc5\x93ud" differs.
  const struct {
    std::vector<const char*> args;
    const char* utf8;
    const char* ascii;
  } cases[] = {
      {{"--x\x1b[2J"}, "unexpected argument '--x\\e[2J'", "unexpected argument '--x\\e[2J'"},
      {{"show", "n\xc5\x93ud"}, "unexpected argument 'n\xc5\x93ud'", "unexpected argument 'n\\xc5\\x93ud'"},
      {{"--charset=\t"}, "'--charset=\\t': --charset takes utf-8, cp437 or ascii",
       "'--charset=\\t': --charset takes utf-8, cp437 or ascii"},
      {{"--json\x7f"}, "unexpected argument '--json\\x7f'", "unexpected argument '--json\\x7f'"},
      {{"-f", "\x01", "-f", "\xc2\x9b"}, "the settings file is given twice: '\\x01' and '\\xc2\\x9b'",
       "the settings file is given twice: '\\x01' and '\\xc2\\x9b'"},
  };
  // Copied because the cases are const and the program's name must go in front; the same argv is
  // then parsed once for each locale flag.
  for (const auto& c : cases) {
    std::vector<const char*> args = c.args;
    args.insert(args.begin(), "configrw");
    const int argc = static_cast<int>(args.size());
    EXPECT_EQ(rw::parse_options(argc, args.data(), true).error, c.utf8) << joined(c.args);
    EXPECT_EQ(rw::parse_options(argc, args.data(), false).error, c.ascii) << joined(c.args);
  }
}

// The lines of `text` up to the first empty one.
std::vector<std::string> first_paragraph(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // Stops at the first empty line or at the end of `text`, so only the synopsis at the top of the
  // help is kept.
  for (std::string line; std::getline(in, line) && !line.empty();) lines.push_back(line);
  return lines;
}

bool has_line(const std::string& text, const std::string& line) {
  // Prefixing a newline lets the first line match, but the last line matches only if `text` ends
  // in a newline.
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

// A value each option that takes one is given in the tests below.
const std::map<std::string_view, const char*> option_values = {{"--charset=", "cp437"}, {"--esc-delay=", "250"}};

// The option as typed, with its value if it takes one.
std::string typed(const rw::Flag& f) {
  // Only names listed in option_values get a value appended, so "--charset=" is typed
  // "--charset=cp437" and any other name is typed as it stands.
  const auto value = option_values.find(f.name);
  return std::string(f.name) + (value == option_values.end() ? "" : value->second);
}

// Used in traces and in expected messages, where the row with the empty name is called "the
// editor".
std::string called(const rw::Command& c) { return c.name.empty() ? "the editor" : std::string(c.name); }

// The command line that runs `c` with the fewest operands it takes and
// every one of its options.
std::vector<std::string> command_line(const rw::Command& c) {
  std::vector<std::string> args;
  if (!c.name.empty()) args.emplace_back(c.name);
  // c.least copies of one operand, enough to meet the command's least count; only parsing is
  // checked, so the same text serves every command.
  args.insert(args.end(), c.least, "ld-end=06:30");
  for (const rw::Flag& f : c.flags) args.push_back(typed(f));
  return args;
}

// The pointers point into `args`, so `args` must outlive the call, which it does here.
rw::Parsed parse(const std::vector<std::string>& args) {
  std::vector<const char*> pointers;
  for (const std::string& arg : args) pointers.push_back(arg.c_str());
  return parse(pointers);
}

// For each row: its usage is on exactly one synopsis line, its summary's first line is in the help
// after the padded name, each option is long and has a test value if it takes one, and its
// shortest full command line parses to that same row.
TEST(CommandTable, EveryRowIsInHelpAndParses) {
  const std::string help = rw::usage();
  const std::vector<std::string> synopsis = first_paragraph(help);
  ASSERT_FALSE(synopsis.empty());
  // rfind starting at 0 can only match at 0, so this tests that the first line begins with the
  // prefix.
  EXPECT_EQ(synopsis.front().rfind("Usage: configrw ", 0), 0u) << synopsis.front();
  ASSERT_FALSE(rw::commands().empty());
  EXPECT_EQ(rw::commands().front().name, "") << "the editor comes first";
  for (const rw::Command& c : rw::commands()) {
    SCOPED_TRACE(called(c));
    EXPECT_EQ(c.run == nullptr, c.name.empty()) << "every command but the editor has a handler";
    ASSERT_FALSE(c.usage.empty());
    // For the editor the empty name is found at position 0 of any usage, so the check always holds
    // there.
    EXPECT_NE(c.usage.find(c.name), std::string_view::npos) << c.usage;
    int lines_with_usage = 0;
    for (const std::string& line : synopsis) {
      // Position 7 is just past "Usage: ", so every synopsis line must put "configrw " at that
      // same column.
      if (line.find(c.usage) != std::string::npos && line.find("configrw ") == 7) ++lines_with_usage;
    }
    EXPECT_EQ(lines_with_usage, 1) << "the synopsis shows \"" << c.usage << "\"";
    if (!c.summary.empty()) {
      std::string start = "  " + std::string(c.name);
      // Two spaces and the name padded to 11 columns: "  get" becomes "  get" plus six spaces, and
      // the summary follows; a name over nine characters would be cut.
      start.resize(11, ' ');
      // Only the first line of a multi-line summary is looked for.
      const std::string first_line(c.summary.substr(0, c.summary.find('\n')));
      EXPECT_TRUE(has_line(help, start + first_line)) << start + first_line;
    }
    for (const rw::Flag& f : c.flags) {
      EXPECT_TRUE(f.name.starts_with("--")) << f.name;
      // An option whose name ends in '=' takes a value and must have one in option_values, or
      // command_line could not type it.
      EXPECT_TRUE(!f.name.ends_with('=') || option_values.contains(f.name)) << "no value to test " << f.name;
    }

    const std::vector<std::string> args = command_line(c);
    const rw::Parsed p = parse(args);
    EXPECT_EQ(p.error, "") << args.size();
    // Compared by address, so the parse must pick this very row of the table.
    EXPECT_EQ(p.options.command, &c);
  }
}

// Skips the editor and the rows marked alone; fewer than least operands must give "<name> needs
// <needs>", and most plus one operands must name the extra one.
TEST(CommandTable, OperandCountsAreChecked) {
  for (const rw::Command& c : rw::commands()) {
    if (c.alone || c.name.empty()) continue;
    SCOPED_TRACE(c.name);
    if (c.least > 0) {
      std::vector<std::string> args = command_line(c);
      // Index 0 is the command's name and least > 0 makes index 1 an operand; since all operands
      // are equal, which one goes does not matter.
      args.erase(args.begin() + 1);  // one operand too few
      EXPECT_EQ(parse(args).error, std::string(c.name) + " needs " + std::string(c.needs));
    }
    if (c.most != std::numeric_limits<std::size_t>::max()) {
      std::vector<std::string> args = {std::string(c.name)};
      // Runs from 0 to most inclusive, giving most + 1 operands: with most 1, "op0 op1" is given
      // and 'op1' is named.
      for (std::size_t i = 0; i <= c.most; ++i) args.push_back("op" + std::to_string(i));
      EXPECT_EQ(parse(args).error, "unexpected argument 'op" + std::to_string(c.most) + "'");
    }
  }
}

// names --commands, which the bash completion offers from, lists every
// option where it goes: the editor's and the file's as words that begin a
// command line, and after each command its own and the file's where it
// works on the file. Each option listed after a command parses with it.
TEST(CommandTable, NamesCommandsListsEveryOptionWhereItGoes) {
  // Maps each listed line's first word to the words after it.
  std::map<std::string, std::vector<std::string>> lines;
  std::istringstream listing(rw::command_words());
  for (std::string line; std::getline(listing, line);) {
    std::istringstream words(line);
    std::string first, word;
    words >> first;
    // Without this a repeated first word would be merged into one entry unnoticed.
    EXPECT_FALSE(lines.contains(first)) << first << " listed twice";
    // Naming lines[first] in the init creates the entry, so a word listed alone still gets an
    // empty list.
    for (lines[first]; words >> word;) lines[first].push_back(word);
  }
  // -f and --file are expected as lone words that begin a command line.
  std::map<std::string, std::vector<std::string>> expected = {{"-f", {}}, {"--file", {}}};
  for (const rw::Command& c : rw::commands()) {
    // Each option as listed, and as typed on a command line.
    std::vector<std::pair<std::string, std::vector<std::string>>> options;
    // Rows with `file` set take the settings file, listed first and typed with the name "x".
    if (c.file) options = {{"-f", {"-f", "x"}}, {"--file", {"--file", "x"}}};
    for (const rw::Flag& f : c.flags) options.push_back({std::string(f.name), {typed(f)}});
    std::vector<std::string> listed;
    for (const auto& [name, args] : options) {
      listed.push_back(name);
      std::vector<std::string> line = command_line(c);
      line.insert(line.end(), args.begin(), args.end());
      EXPECT_EQ(parse(line).error, "") << called(c) << " with " << name;
    }
    // The editor's options are expected as lone first words; every other command is expected with
    // its options in the order tried above.
    if (c.name.empty()) {
      for (const rw::Flag& f : c.flags) expected[std::string(f.name)] = {};
    } else {
      expected[std::string(c.name)] = listed;
    }
  }
  // Comparing whole maps also fails on any line the listing has but no row accounts for.
  EXPECT_EQ(lines, expected);
}

bool takes(const rw::Command& c, std::string_view option) {
  // Matches by exact name, so "--charset=" does not match "--charset".
  return std::any_of(c.flags.begin(), c.flags.end(), [option](const rw::Flag& f) { return f.name == option; });
}

// Every option given with each command that does not take it, the editor
// included, is named with the commands it goes with.
TEST(CommandTable, AnOptionGoesWithItsCommandsOnly) {
  // For each option of each row, the names of every row taking it are joined in table order, e.g.
  // "set or import", and that list is what the message must name.
  for (const rw::Command& owner : rw::commands()) {
    for (const rw::Flag& f : owner.flags) {
      std::string owners;
      for (const rw::Command& c : rw::commands()) {
        if (takes(c, f.name)) owners += (owners.empty() ? "" : " or ") + called(c);
      }
      for (const rw::Command& other : rw::commands()) {
        // Rows marked alone are not tried with an added option.
        if (other.alone) continue;
        SCOPED_TRACE(typed(f) + " with " + called(other));
        // An option several rows take is skipped for each of them.
        if (takes(other, f.name)) continue;
        std::vector<std::string> args = command_line(other);
        args.push_back(typed(f));
        EXPECT_EQ(parse(args).error, "'" + typed(f) + "' goes with " + owners + " only");
      }
    }
  }
}

}  // namespace
