// The command line: which command to run, on which settings file, with
// which options. Parsing only; nothing is read, written or printed here.
#pragma once

#include <string>
#include <vector>

#include "terminal/choices.h"

namespace rw {

enum class Command { editor, help, version, show, get, set, check, names };

struct Options {
  Command command = Command::editor;
  std::string file;  // the settings file; RINGWARD.CFG unless -f or --file
  bool changed = false;  // show: only settings that differ from their defaults
  bool json = false;     // show: JSON for programs
  bool force = false;    // set: take values that break a number's or time's convention
  std::vector<std::string> operands;  // get: NAME; set: NAME=VALUE...
  term::TerminalChoices terminal;     // the editor: --charset, --no-mouse
};

// The options, or what is wrong with the command line in one line for the
// operator (empty when nothing is).
struct Parsed {
  Options options;
  std::string error;
};
Parsed parse_options(int argc, const char* const* argv);

// What --help prints: the commands, options, keys and exit statuses, and
// every setting's name with its description.
std::string usage();

}  // namespace rw
