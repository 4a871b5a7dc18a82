// The command line: which command to run, on which settings file, with
// which options. Parsing only; nothing is read, written or printed here.
#pragma once

#include <string>
#include <vector>

#include "terminal/choices.h"

namespace rw {

struct Command;  // a row of the table of commands (app/commands.h)

struct Options {
  const Command* command = nullptr;  // the editor when no command is named
  std::string file;  // the settings file; RINGWARD.CFG unless -f or --file
  bool changed = false;  // show: only settings that differ from their defaults
  bool json = false;     // show: JSON for programs
  bool force = false;    // set, import: take values that break a number's or time's convention
  bool list_commands = false;  // names: the commands and options instead of the settings
  bool no_backup = false;      // the editor, set, restore: keep no backup of the file replaced
  std::vector<std::string> operands;  // get: NAME...; set: NAME=VALUE...; import: JSON; diff: OTHER
  term::TerminalChoices terminal;     // the editor: --charset, --no-mouse
};

// The options, or what is wrong with the command line in one line for the
// operator (empty when nothing is). The arguments it names are shown as a
// message shows them in UTF-8 when `utf8`, else in ASCII
// (app/message_text.h).
struct Parsed {
  Options options;
  std::string error;
};
Parsed parse_options(int argc, const char* const* argv, bool utf8);

// What --help prints: the commands, options, keys and exit statuses, and
// every setting's name with its description.
std::string usage();

// What names --commands prints, for the bash completion: the words that may
// begin a command line, one a line; a command's line goes on with the
// options that go with it: its own, and -f and --file when it works on the
// settings file. An option that takes a value joined to it ends in "=".
std::string command_words();

}  // namespace rw
