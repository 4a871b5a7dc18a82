// The table of commands: each command's name, operands, options, lines in
// --help and handler. The parser, --help and the bash completion read it,
// so a new command is one row and its handler. The editor aside, the
// commands tell about the program (--help, --version) or work on the
// settings file without a screen (show, get, set, check, names): each
// reads the file afresh, and set saves it the way EXIT/Save does.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "app/options.h"

namespace rw {

// What a command works with, where it reads standard input and where it
// writes. Plain output is in UTF-8
// when `utf8`, else in ASCII.
struct Context {
  const Options& options;
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  bool utf8;

  // Code-page-437 text as `out` shows it.
  std::string people(std::string_view cp437) const;
  // Outside text as messages show it (app/message_text.h): an argument or
  // value from the command line, the settings file's name, a reason the
  // system gave, a finding that quotes what the file holds.
  std::string argument(std::string_view text) const;
  std::string file_name() const;
  std::string path(std::string_view name) const;  // another file's name
  std::string reason(std::string_view text) const;
  std::string finding(std::string_view cp437) const;
  // Says what is wrong with the command line on `err`; the exit status 2.
  int usage_error(const std::string& what) const;
};

// An option that goes with one command only. One whose name ends in "="
// takes a value joined to it (--charset=cp437).
struct Flag {
  std::string_view name;
  // Records the option in the options; false when it does not take `value`.
  bool (*take)(Options& options, std::string_view value);
  // The values an option joined to its value takes, as its refusal names
  // them: "utf-8, cp437 or ascii".
  std::string_view values = {};
};

// A row of the table; a row leaves out what it does not take.
struct Command {
  std::string_view name = {};  // as typed; empty for the editor, which runs when no command is named
  bool alone = false;          // nothing may stand beside it (--help, --version)
  bool file = false;           // works on the settings file, so -f FILE (--file FILE) goes with it
  std::size_t least = 0, most = 0;  // how many operands it takes
  std::string_view needs = {};      // what it says its operands are when too few are given
  std::span<const Flag> flags = {};
  std::string_view usage = {};    // its line in --help's synopsis, after "configrw [-f FILE] "
  std::string_view summary = {};  // its lines in --help's list of commands; empty: not listed
  // Runs it and returns the exit status. The editor has none here: it runs
  // on the terminal, which main opens.
  int (*run)(const Context&) = nullptr;
};

// The commands in the order --help shows them, the editor first.
std::span<const Command> commands();

// Runs the command of `options`, any but the editor, and returns the exit
// status: 0 done or clean, 1 a refused value, findings, an unreadable file
// or a failed save, 2 wrong usage.
int run_command(const Options& options, std::istream& in, std::ostream& out, std::ostream& err, bool utf8);

}  // namespace rw
