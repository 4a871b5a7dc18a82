// The command line's parsing: commands, operands, options in any place, and
// wrong usage named in one line.
#include "app/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

rw::Parsed parse(std::vector<const char*> args) {
  args.insert(args.begin(), "configrw");
  return rw::parse_options(static_cast<int>(args.size()), args.data());
}

TEST(Options, CommandsOperandsAndFiles) {
  const struct {
    std::vector<const char*> args;
    rw::Command command;
    const char* file;
    std::vector<std::string> operands;
    bool changed, json, force;
  } cases[] = {
      {{}, rw::Command::editor, "RINGWARD.CFG", {}, false, false, false},
      {{"-f", "node2/R.CFG"}, rw::Command::editor, "node2/R.CFG", {}, false, false, false},
      {{"show", "--json", "--changed"}, rw::Command::show, "RINGWARD.CFG", {}, true, true, false},
      {{"--file", "a", "get", "ld-end"}, rw::Command::get, "a", {"ld-end"}, false, false, false},
      {{"set", "a=1", "--force", "b=2", "--file=x"}, rw::Command::set, "x", {"a=1", "b=2"}, false, false, true},
      {{"set", "--", "a=-x", "--force"}, rw::Command::set, "RINGWARD.CFG", {"a=-x", "--force"}, false, false, false},
      {{"check", "-f", "y"}, rw::Command::check, "y", {}, false, false, false},
      {{"--help"}, rw::Command::help, "", {}, false, false, false},
      {{"--version"}, rw::Command::version, "", {}, false, false, false},
  };
  for (const auto& c : cases) {
    const rw::Parsed p = parse(c.args);
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front());
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.options.command, c.command);
    EXPECT_EQ(p.options.file, c.file);
    EXPECT_EQ(p.options.operands, c.operands);
    EXPECT_EQ(p.options.changed, c.changed);
    EXPECT_EQ(p.options.json, c.json);
    EXPECT_EQ(p.options.force, c.force);
  }
}

TEST(Options, WrongUsageIsNamed) {
  const struct {
    std::vector<const char*> args;
    const char* error;
  } cases[] = {
      {{"--bogus"}, "unexpected argument '--bogus'"},
      {{"x", "--help"}, "unexpected argument 'x'"},
      {{"--help", "show"}, "unexpected argument 'show'"},
      {{"--version", "--version"}, "unexpected argument '--version'"},
      {{"frob"}, "unexpected argument 'frob'"},
      {{"show", "extra"}, "unexpected argument 'extra'"},
      {{"get"}, "get needs a setting's name"},
      {{"get", "a", "b"}, "unexpected argument 'b'"},
      {{"set"}, "set needs NAME=VALUE"},
      {{"-f"}, "'-f' needs a file name"},
      {{"--file="}, "the settings file's name is empty"},
      {{"get", "a", "--json"}, "'--json' goes with show only"},
      {{"--force"}, "'--force' goes with set only"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse(c.args).error, c.error) << c.args.front();
  }
}

}  // namespace
