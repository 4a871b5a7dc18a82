/*
 * Parses the command line against the table of commands and builds the help text and completion
 * words from that same table. parse_options first lets a command marked alone decide the whole
 * line. Otherwise it walks the arguments: "--" ends options, -f or --file gives the file once,
 * other dash arguments go to take_flag, the first plain word names the command and later words
 * become operands. After the walk it checks the file name, then that every option given goes with
 * the chosen command, then the operand count.
 */
#include "app/options.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>

#include "app/commands.h"
#include "app/message_text.h"
#include "settings/catalog.h"
#include "settings/file.h"

namespace rw {

namespace {

// The options every command takes, beside the editor's own.
constexpr std::string_view file_options[] = {"-f", "--file"};
// --file=NAME carries the name in the same argument; -f and --file take it from the next one.
constexpr std::string_view file_joined = "--file=";

// An argument as the parser's messages name it, in quotes.
std::string quoted(std::string_view arg, bool utf8, std::size_t shown = value_shown) {
  return std::string("'").append(message_text(arg, utf8, shown)).append("'");
}

std::string unexpected(std::string_view arg, bool utf8) { return "unexpected argument " + quoted(arg, utf8); }

bool is_file_option(std::string_view arg) {
  return std::find(std::begin(file_options), std::end(file_options), arg) != std::end(file_options);
}

// --help and --version stand alone: anything beside them is named.
std::optional<Parsed> alone(std::span<const char* const> args, bool utf8) {
  // The first alone command found anywhere decides. Given by itself it is chosen; otherwise the
  // error names the first other argument, args[1] when the alone one is first and args[0] when it
  // is not, so "show --help" names 'show'.
  for (std::size_t i = 0; i < args.size(); ++i) {
    for (const Command& c : commands()) {
      if (!c.alone || c.name != args[i]) continue;
      Parsed p;
      if (args.size() == 1) {
        p.options.command = &c;
      } else {
        p.error = unexpected(args[i == 0 ? 1 : 0], utf8);
      }
      return p;
    }
  }
  return std::nullopt;
}

const Command* command_named(std::string_view name) {
  for (const Command& c : commands()) {
    // Alone rows and the editor's row, which has an empty name, cannot be picked by a command
    // word, so a plain word that matches no other row fails.
    if (!c.alone && !c.name.empty() && c.name == name) return &c;
  }
  return nullptr;
}

// An option as given, and the command it goes with.
struct GivenFlag {
  std::string_view arg;
  const Command* owner;
};

bool is_named(const Flag& f, std::string_view arg) {
  // A flag whose name ends in '=' takes its value joined to it, so it matches any argument that
  // begins with that name; other flags match only exactly.
  return f.name.ends_with('=') ? arg.starts_with(f.name) : arg == f.name;
}

// Whether `c` takes the option `arg`.
bool takes(const Command& c, std::string_view arg) {
  return std::any_of(c.flags.begin(), c.flags.end(), [arg](const Flag& f) { return is_named(f, arg); });
}

// Finds the option `arg` in the table, records it in `o` and adds it to
// `given`. What is wrong when no command takes it, or not with that value.
// An option that several commands take means the same to each.
std::string take_flag(std::string_view arg, Options& o, std::vector<GivenFlag>& given, bool utf8) {
  // The first command in table order with a matching flag takes the argument, and that flag's take
  // parses the value. given records that command as the owner, which misplaced checks once the
  // command is known.
  for (const Command& c : commands()) {
    for (const Flag& f : c.flags) {
      if (!is_named(f, arg)) continue;
      const bool joined = f.name.ends_with('=');
      // For a joined flag the text after the name, '=' included in the name, is the value; a plain
      // flag gets an empty view.
      if (!f.take(o, joined ? arg.substr(f.name.size()) : std::string_view())) {
        std::string option(f.name);
        // The message names the option without its trailing '=', followed by the values the flag
        // accepts.
        if (joined) option.pop_back();
        return quoted(arg, utf8) + ": " + option + " takes " + std::string(f.values);
      }
      given.push_back({arg, &c});
      return {};
    }
  }
  return unexpected(arg, utf8);
}

// The commands that take the option `arg`: "set or import".
std::string takers(std::string_view arg) {
  std::string names;
  for (const Command& c : commands()) {
    if (!takes(c, arg)) continue;
    names += (names.empty() ? "" : " or ") + (c.name.empty() ? std::string("the editor") : std::string(c.name));
  }
  return names;
}

// The first option given that does not go with `chosen`. An option of a
// command is named before one of the editor's given to a command.
std::string misplaced(const std::vector<GivenFlag>& given, const Command& chosen, bool utf8) {
  // Two passes: the first reports options that belong to some other command, the second the
  // editor's own options given to a command. So when both kinds are misplaced, a command's option
  // is named even if the editor's came first.
  for (const bool editor_options : {false, true}) {
    for (const GivenFlag& f : given) {
      if (takes(chosen, f.arg) || f.owner->name.empty() != editor_options) continue;
      return quoted(f.arg, utf8) + " goes with " + takers(f.arg) + " only";
    }
  }
  return {};
}

std::string check_counts(const Command& c, const Options& o, bool utf8) {
  const std::size_t n = o.operands.size();
  // Too few operands gives the command's own wording of what it needs. Too many names the first
  // extra one, at index c.most: with most = 1 and operands "a b", 'b' is named.
  if (n < c.least) return std::string(c.name) + " needs " + std::string(c.needs);
  if (n > c.most) return unexpected(o.operands[c.most], utf8);
  return {};
}

// The synopsis: a line a command, and one line for the commands that stand
// alone, as alternatives.
std::string synopsis() {
  std::string text, alone_line;
  // Only the first command's line begins with "Usage: "; the lines after it are indented by the
  // same width so they line up under it.
  const char* start = "Usage: ";
  for (const Command& c : commands()) {
    if (c.alone) {
      alone_line += (alone_line.empty() ? "" : " | ") + std::string(c.usage);
      continue;
    }
    // Commands that work on the settings file show the optional -f FILE in their line.
    text += start + std::string("configrw ") + (c.file ? "[-f FILE] " : "") + std::string(c.usage) + "\n";
    start = "       ";
  }
  if (!alone_line.empty()) text += "       configrw " + alone_line + "\n";
  return text;
}

// The commands with their summaries, the names in a column of their own.
std::string summaries() {
  constexpr std::size_t name_width = 9;
  // A newline in a summary continues on a line indented 2 + 9 = 11 spaces, so the wrapped text
  // stays in the summary column.
  const std::string continued = "\n" + std::string(2 + name_width, ' ');
  std::string text;
  for (const Command& c : commands()) {
    if (c.summary.empty()) continue;
    std::string name(c.name);
    name.resize(name_width, ' ');
    text += "  " + name;
    for (char ch : c.summary) {
      if (ch == '\n')
        text += continued;
      else
        text += ch;
    }
    text += "\n";
  }
  return text;
}

}  // namespace

Parsed parse_options(int argc, const char* const* argv, bool utf8) {
  // argv[0], the program's name, is skipped; when argc is 0 or 1 the span is empty.
  const std::span<const char* const> args(argv + 1, argc > 1 ? static_cast<std::size_t>(argc - 1) : 0);
  if (std::optional<Parsed> info = alone(args, utf8)) return *info;
  Parsed p;
  Options& o = p.options;
  o.file = settings::file_name;
  // Until a command word appears the editor is the command, so a line that holds only options runs
  // the editor.
  o.command = &commands().front();  // the editor
  std::vector<GivenFlag> given;
  bool command_named_yet = false, options_end = false, file_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // After "--", every argument, even "-f" or one that begins with '-', is taken as a command
    // word or an operand.
    if (!options_end && arg == "--") {
      options_end = true;
    } else if (!options_end && (is_file_option(arg) || arg.starts_with(file_joined))) {
      std::string_view name;
      if (arg.starts_with(file_joined)) {
        name = arg.substr(file_joined.size());
      } else if (++i == args.size()) {
        return {o, quoted(arg, utf8) + " needs a file name"};
      } else {
        name = args[i];
      }
      // Giving the file twice is refused rather than letting one name win, and both names are
      // shown up to PATH_MAX characters.
      if (file_given) {
        return {o, "the settings file is given twice: " + quoted(o.file, utf8, file_name_shown) + " and " +
                       quoted(name, utf8, file_name_shown)};
      }
      o.file = name;
      file_given = true;
    } else if (!options_end && arg.starts_with("-") && arg.size() > 1) {
      if (std::string error = take_flag(arg, o, given, utf8); !error.empty()) return {o, error};
    } else if (!command_named_yet) {
      const Command* named = command_named(arg);
      if (!named) return {o, unexpected(arg, utf8)};
      o.command = named;
      command_named_yet = true;
    } else {
      o.operands.emplace_back(arg);
    }
  }
  // "--file=" with nothing after it leaves an empty name, which is refused here.
  if (o.file.empty()) return {o, "the settings file's name is empty"};
  // Misplaced options are reported before operand counts; an empty error left in p.error tells the
  // caller the line is good.
  if (std::string error = misplaced(given, *o.command, utf8); !error.empty()) return {o, error};
  p.error = check_counts(*o.command, o, utf8);
  return p;
}

std::string usage() {
  std::string text = synopsis() +
                     "\n"
                     "Edits RINGWARD.CFG, the RING-WARD settings file in the current directory,\n"
                     "or FILE (-f FILE, --file FILE): full screen with no command, else:\n" +
                     summaries() +
                     "Example: configrw set allow-ld=yes ld-start=22:00 flag-a=1-0T----\n"
                     "\n"
                     "The editor needs a terminal of at least 80x24; a larger one shows the\n"
                     "screens centred, one of 25 rows or more a help line on row 25.\n"
                     "  --charset=SET  the characters the terminal shows and sends: utf-8,\n"
                     "                 cp437 (raw code page 437, as BBS terminals) or ascii;\n"
                     "                 by default TERM and the locale decide\n"
                     "  --no-mouse     never ask the terminal for mouse reports\n"
                     "  --esc-delay=MS how long a lone Esc byte waits for the rest of a key before\n"
                     "                 it is the Esc key (0-10000; ESCDELAY too); by default 30 ms\n"
                     "                 on a local terminal, 400-1000 on a remote one, and none\n"
                     "                 where the terminal sends Esc as a key of its own\n"
                     "Every save that replaces the file keeps the bytes it replaces in FILE.bak\n"
                     "beside it (beside the file a link leads to); --no-backup keeps none.\n"
                     "set and restore wait at most 10 s (CONFIGRW_LOCK_WAIT seconds) for another\n"
                     "copy that is saving the file.\n"
                     "Keys: Left/Right move along the menu bar, S D O B E pick an item, Enter or\n"
                     "Down opens it; in a screen Up/Down choose a row, Enter changes it, Esc goes\n"
                     "back. Esc on the menu bar is EXIT/Save: it writes the file and ends. Ctrl-C\n"
                     "leaves at once without saving; Ctrl-Z suspends. The mouse picks items and\n"
                     "rows; a click outside a box closes it. Row 25 tells what the keys do.\n"
                     "F1 or ? explains the bar or the row; F2 lists the changes since the file\n"
                     "was read (Enter puts one back, A all, Q leaves without saving); on a row\n"
                     "F3 puts back the file's value and F4 the default.\n"
                     "In a flag mask 1 0 T - (for \xFE) or Space set a position, Esc puts the mask\n"
                     "back. Enter on the start-up notice lists every finding.\n"
                     "\n"
                     "Exit status: 0 done (the file saved, or clean for check), 1 a refused value,\n"
                     "findings, a failed save or leaving unsaved from F2, 2 wrong usage, no\n"
                     "terminal or one that cannot move its cursor, 130 after Ctrl-C, 128 + N\n"
                     "when ended by signal N.\n"
                     "\n"
                     "Settings:\n";
  // Carried settings are left out of the list; each name is padded to 15 columns so the
  // descriptions line up.
  for (const settings::Setting& s : settings::table) {
    if (s.kind == settings::Kind::carried) continue;
    std::string name(s.name);
    name.resize(15, ' ');
    text += "  " + name + settings::describe(s) + "\n";
  }
  return text;
}

std::string command_words() {
  std::string text;
  // -f and --file come first because they may begin any command line.
  for (std::string_view option : file_options) text += std::string(option) + "\n";
  for (const Command& c : commands()) {
    if (c.name.empty()) {  // the editor's options may begin a command line
      for (const Flag& f : c.flags) text += std::string(f.name) + "\n";
      continue;
    }
    text += c.name;
    // Only commands that work on the settings file list -f and --file after their name.
    if (c.file) {
      for (std::string_view option : file_options) text.append(" ").append(option);
    }
    for (const Flag& f : c.flags) text.append(" ").append(f.name);
    text += "\n";
  }
  return text;
}

}  // namespace rw
