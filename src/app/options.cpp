#include "app/options.h"

#include <optional>
#include <span>
#include <string_view>

#include "settings/catalog.h"
#include "settings/file.h"

namespace rw {

namespace {

struct CommandName {
  std::string_view name;
  Command command;
  std::size_t least, most;  // operands
};
constexpr CommandName commands[] = {
    {"show", Command::show, 0, 0},         {"get", Command::get, 1, 1},
    {"set", Command::set, 1, static_cast<std::size_t>(-1)}, {"check", Command::check, 0, 0},
    {"names", Command::names, 0, 0},
};

// The options that only one command takes.
struct CommandFlag {
  std::string_view name;
  Command command;
  bool Options::*flag;
};
constexpr CommandFlag flags[] = {
    {"--changed", Command::show, &Options::changed},
    {"--json", Command::show, &Options::json},
    {"--force", Command::set, &Options::force},
};

std::string unexpected(std::string_view arg) { return "unexpected argument '" + std::string(arg) + "'"; }

std::optional<term::GlyphSet> charset_named(std::string_view name) {
  if (name == "utf-8" || name == "utf8") return term::GlyphSet::utf8;
  if (name == "cp437") return term::GlyphSet::cp437;
  if (name == "ascii") return term::GlyphSet::ascii;
  return std::nullopt;
}

// The editor's own options, about the terminal it runs on. True when `arg`
// was one of them.
bool terminal_option(std::string_view arg, term::TerminalChoices& choices, bool& given) {
  constexpr std::string_view charset_option = "--charset=";
  if (arg == "--no-mouse") {
    choices.mouse = false;
  } else if (arg.starts_with(charset_option) && charset_named(arg.substr(charset_option.size()))) {
    choices.charset = charset_named(arg.substr(charset_option.size()));
  } else {
    return false;
  }
  given = true;
  return true;
}

// --help and --version stand alone: anything beside them is named.
std::optional<Parsed> informational(std::span<const char* const> args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg != "--help" && arg != "--version") continue;
    Parsed p;
    if (args.size() == 1) {
      p.options.command = arg == "--help" ? Command::help : Command::version;
    } else {
      p.error = unexpected(args[i == 0 ? 1 : 0]);
    }
    return p;
  }
  return std::nullopt;
}

const CommandName* command_named(std::string_view name) {
  for (const CommandName& c : commands) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

std::string check_counts(const CommandName& c, const Options& o) {
  const std::size_t n = o.operands.size();
  if (n < c.least) return std::string(c.name) + (c.name == "get" ? " needs a setting's name" : " needs NAME=VALUE");
  if (n > c.most) return unexpected(o.operands[c.most]);
  return {};
}

}  // namespace

Parsed parse_options(int argc, const char* const* argv) {
  const std::span<const char* const> args(argv + 1, argc > 1 ? static_cast<std::size_t>(argc - 1) : 0);
  if (std::optional<Parsed> info = informational(args)) return *info;
  Parsed p;
  Options& o = p.options;
  o.file = settings::file_name;
  const CommandName* command = nullptr;
  std::vector<const CommandFlag*> given;
  std::string_view terminal_given;  // the first of the editor's own options
  bool options_end = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (!options_end && arg == "--") {
      options_end = true;
    } else if (!options_end && (arg == "-f" || arg == "--file")) {
      if (++i == args.size()) return {o, "'" + std::string(arg) + "' needs a file name"};
      o.file = args[i];
    } else if (!options_end && arg.starts_with("--file=")) {
      o.file = arg.substr(7);
    } else if (bool was = false; !options_end && terminal_option(arg, o.terminal, was)) {
      if (terminal_given.empty()) terminal_given = arg;
    } else if (!options_end && arg.starts_with("-") && arg.size() > 1) {
      const CommandFlag* flag = nullptr;
      for (const CommandFlag& f : flags) {
        if (f.name == arg) flag = &f;
      }
      if (!flag) return {o, unexpected(arg)};
      given.push_back(flag);
      o.*(flag->flag) = true;
    } else if (!command) {
      command = command_named(arg);
      if (!command) return {o, unexpected(arg)};
      o.command = command->command;
    } else {
      o.operands.emplace_back(arg);
    }
  }
  if (o.file.empty()) return {o, "the settings file's name is empty"};
  for (const CommandFlag* f : given) {
    if (!command || f->command != command->command) {
      return {o, "'" + std::string(f->name) + "' goes with " +
                     std::string(f->command == Command::show ? "show" : "set") + " only"};
    }
  }
  if (command && !terminal_given.empty()) {
    return {o, "'" + std::string(terminal_given) + "' goes with the editor only"};
  }
  if (command) p.error = check_counts(*command, o);
  return p;
}

std::string usage() {
  std::string text =
      "Usage: configrw [-f FILE] [--charset=SET] [--no-mouse]   edit on screen\n"
      "       configrw [-f FILE] show [--changed] [--json]\n"
      "       configrw [-f FILE] get NAME\n"
      "       configrw [-f FILE] set NAME=VALUE... [--force]\n"
      "       configrw [-f FILE] check\n"
      "       configrw names\n"
      "       configrw --help | --version\n"
      "\n"
      "Edits RINGWARD.CFG, the RING-WARD settings file in the current directory,\n"
      "or FILE (-f FILE, --file FILE): full screen with no command, else:\n"
      "  show     every setting's name, value and default; --changed only those\n"
      "           that differ from their default, --json as JSON (exact values)\n"
      "  get      one setting's value\n"
      "  set      check the values and save them all, or none; --force also takes\n"
      "           a number or a time that breaks its convention\n"
      "  check    list what in the file the editor would not have written\n"
      "  names    list the settings' names\n"
      "Example: configrw set allow-ld=yes ld-start=22:00 flag-a=1-0T----\n"
      "\n"
      "The editor needs a terminal of at least 80x24; a larger one shows the\n"
      "screens centred, one of 25 rows or more a help line on row 25.\n"
      "  --charset=SET  the characters the terminal shows and sends: utf-8,\n"
      "                 cp437 (raw code page 437, as BBS terminals) or ascii;\n"
      "                 by default TERM and the locale decide\n"
      "  --no-mouse     never ask the terminal for mouse reports\n"
      "Keys: Left/Right move along the menu bar, S D O B E pick an item, Enter or\n"
      "Down opens it; in a screen Up/Down choose a row, Enter changes it, Esc goes\n"
      "back. Esc on the menu bar is EXIT/Save: it writes the file and ends. Ctrl-C\n"
      "leaves at once without saving; Ctrl-Z suspends. The mouse picks items and\n"
      "rows; a click outside a box closes it. Row 25 tells what the keys do.\n"
      "\n"
      "Exit status: 0 done (the file saved, or clean for check), 1 a refused value,\n"
      "findings or a failed save, 2 wrong usage, no terminal or one that cannot\n"
      "move its cursor, 130 after Ctrl-C, 128 + N when ended by signal N.\n"
      "\n"
      "Settings:\n";
  for (const settings::Setting& s : settings::table) {
    if (s.kind == settings::Kind::carried) continue;
    std::string name(s.name);
    name.resize(15, ' ');
    text += "  " + name + settings::describe(s) + "\n";
  }
  return text;
}

}  // namespace rw
