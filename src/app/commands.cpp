/*
 * Handlers for the commands that run without a screen, and the table that names them. Each handler
 * gets a Context and writes results to its out stream and problems to its err stream. It returns
 * the exit status: 0, 1 for an unreadable file, a refused value, findings or a failed save, and 2
 * for wrong usage. The handlers that work on the settings file read it afresh through
 * settings::load. The table's Flag rows record options into Options through small take functions.
 * Context's members pass outside text through message_text or for_people, so that each message
 * fits the locale.
 */
#include "app/commands.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/assignments.h"
#include "app/cp437_text.h"
#include "app/import_diff.h"
#include "app/message_text.h"
#include "settings/backup.h"
#include "settings/catalog.h"
#include "settings/file.h"
#include "settings/findings.h"
#include "terminal/esc_wait.h"
#include "version.h"

namespace rw {

namespace {

using settings::Setting;

// The settings, not the carried lines, in the order of the screens.
std::vector<const Setting*> settings_list() {
  std::vector<const Setting*> list;
  // Kept in the table's own order; carried lines are not settings a user names.
  for (const Setting& s : settings::table) {
    if (s.kind != settings::Kind::carried) list.push_back(&s);
  }
  return list;
}

// The file read over the defaults, as the editor reads it.
settings::LoadResult load_file(const Context& c, settings::Record& r) {
  return settings::load(r, c.options.file.c_str());
}

// Reads the file into `r`. False, with the reason told, when the file
// cannot be read. A missing file is the defaults, as in the editor, and is
// said once.
bool read_file(const Context& c, settings::Record& r, settings::LoadResult& read) {
  read = load_file(c, r);
  if (read.file.kind == settings::FileState::Kind::unreadable) {
    c.err << "configrw: " << c.file_name() << " cannot be read: " << c.reason(read.file.reason) << "\n";
    return false;
  }
  // A missing file still counts as read: r keeps the defaults, and the call returns true.
  if (read.file.kind == settings::FileState::Kind::missing) {
    c.err << "configrw: " << c.file_name() << " does not exist; these are the defaults\n";
  }
  return true;
}

bool differs_from_default(const Setting& s, settings::Record& r) {
  // Trailing spaces are ignored, so "abc" padded to its capacity equals a default of "abc".
  return settings::trim_right(s.value(r).view()) != settings::trim_right(s.default_value);
}

// One line per setting: name, value and default in columns wide enough for
// the longest of each.
void show_plain(const Context& c, settings::Record& r, const std::vector<const Setting*>& shown) {
  // The minimums 4 and 5 fit the headers "NAME" and "VALUE". The value column is as wide as the
  // largest capacity, not the longest current value.
  std::size_t name_width = 4, value_width = 5;
  for (const Setting* s : shown) {
    name_width = std::max(name_width, s->name.size());
    value_width = std::max(value_width, s->capacity);
  }
  auto column = [](std::string_view text, std::size_t width) {
    // Pads to width plus two spaces: width 8 and "NAME" give 4 letters and 6 spaces. Text longer
    // than width gets just two spaces.
    return std::string(text) + std::string(width + 2 - std::min(width, text.size()), ' ');
  };
  auto line = [&](std::string_view name, std::string_view value, std::string_view dflt) {
    // trim_right drops the padding left when the default is empty; the whole line is code-page-437
    // text shown for the locale.
    c.out << c.people(settings::trim_right(column(name, name_width) + column(value, value_width) + std::string(dflt)))
          << "\n";
  };
  // The header is printed only when some setting is shown, so --changed with nothing changed
  // prints nothing.
  if (!shown.empty()) line("NAME", "VALUE", "DEFAULT");
  for (const Setting* s : shown) {
    line(s->name, settings::trim_right(s->value(r).view()), settings::trim_right(s->default_value));
  }
}

void show_json(const Context& c, settings::Record& r, const std::vector<const Setting*>& shown) {
  c.out << "{";
  const char* separator = "\n";
  // The separator is a bare newline before the first entry and ",\n" after it. JSON values are not
  // trimmed, so they stay exact.
  for (const Setting* s : shown) {
    c.out << separator << "  " << json_string(s->name) << ": {\"line\": " << s->line
          << ", \"label\": " << json_string(s->label) << ", \"value\": " << json_string(s->value(r).view())
          << ", \"default\": " << json_string(s->default_value) << "}";
    separator = ",\n";
  }
  // An empty list gives "{}" on one line.
  c.out << (shown.empty() ? "}\n" : "\n}\n");
}

int show(const Context& c) {
  settings::Record r;
  settings::LoadResult read;
  if (!read_file(c, r, read)) return 1;
  std::vector<const Setting*> shown = settings_list();
  if (c.options.changed) {
    std::erase_if(shown, [&](const Setting* s) { return !differs_from_default(*s, r); });
  }
  if (c.options.json) {
    show_json(c, r, shown);
  } else {
    show_plain(c, r, shown);
  }
  return 0;
}

const Setting* setting_named(const Context& c, std::string_view name) {
  const Setting* s = settings::find(name);
  if (!s) c.usage_error("no setting is named '" + c.argument(name) + "'; configrw names lists them");
  return s;
}

// Every name is checked before the file is read: a wrong one prints no value.
int get(const Context& c) {
  std::vector<const Setting*> asked;
  for (const std::string& name : c.options.operands) {
    // setting_named has already said what is wrong, so only the status is left to return.
    const Setting* s = setting_named(c, name);
    if (!s) return 2;
    asked.push_back(s);
  }
  settings::Record r;
  settings::LoadResult read;
  if (!read_file(c, r, read)) return 1;
  for (const Setting* s : asked) c.out << c.people(settings::trim_right(s->value(r).view())) << "\n";
  return 0;
}

int names(const Context& c) {
  if (c.options.list_commands) {
    c.out << command_words();
    return 0;
  }
  for (const Setting* s : settings_list()) c.out << s->name << "\n";
  return 0;
}

int check(const Context& c) {
  const std::string file = c.file_name();
  settings::Record r;
  const settings::LoadResult read = load_file(c, r);
  // Unlike show and get, a missing file is a failure here, with status 1.
  switch (read.file.kind) {
    case settings::FileState::Kind::unreadable:
      c.out << file << ": cannot be read: " << c.reason(read.file.reason) << "\n";
      return 1;
    case settings::FileState::Kind::missing:
      c.out << file << ": does not exist; the editor and set start from the defaults\n";
      return 1;
    case settings::FileState::Kind::regular:
      break;
  }
  for (const settings::Finding& f : read.findings) {
    c.out << settings::finding_place(f, file) << ": " << c.finding(f.text) << "\n";
  }
  if (read.findings.empty()) c.out << file << ": no findings\n";
  // Any finding makes the status 1.
  return read.findings.empty() ? 0 : 1;
}

// The assignments, or the exit status of wrong usage.
std::optional<std::vector<Assignment>> read_assignments(const Context& c, int& status) {
  std::vector<Assignment> list;
  for (const std::string& operand : c.options.operands) {
    // Splits at the first '=', so "A=b=c" names A with the value "b=c", and "A=" gives an empty
    // value.
    const std::size_t eq = operand.find('=');
    if (eq == std::string::npos) {
      status = c.usage_error(std::string("'").append(c.argument(operand)).append("' is not NAME=VALUE"));
      return std::nullopt;
    }
    const Setting* s = setting_named(c, std::string_view(operand).substr(0, eq));
    if (!s) {
      status = 2;
      return std::nullopt;
    }
    // A setting named twice refuses the whole command line, not just its second value.
    if (std::any_of(list.begin(), list.end(), [s](const Assignment& a) { return a.setting == s; })) {
      status = c.usage_error(std::string(s->name) + " is given twice");
      return std::nullopt;
    }
    // value stays empty until check_values fills it.
    list.push_back({s, operand.substr(eq + 1), {}});
  }
  return list;
}

int set(const Context& c) {
  int status = 0;
  std::optional<std::vector<Assignment>> list = read_assignments(c, status);
  if (!list) return status;
  // Nothing is saved unless every value was taken.
  if (!check_values(c, *list, ValueSource::command_line)) return 1;
  return save_values(c, *list);
}

int restore(const Context& c) {
  const std::string& file = c.options.file;
  // Held across the restore, as in save_values.
  posix::ReplaceLock lock(file, lock_wait(c));
  const settings::SaveResult restored = settings::restore(lock, backup_of(c));
  if (!restored.ok()) {
    c.err << "configrw: " << c.file_name() << " was not restored: " << c.reason(restored.reason) << "\n";
    return 1;
  }
  // unchanged means the file already held its backup's bytes.
  if (restored.outcome == settings::SaveResult::Outcome::unchanged) {
    c.out << c.file_name() << " already holds its backup " << c.path(lock.backup_file()) << "\n";
  } else {
    // With --no-backup, the bytes that were replaced are not kept.
    c.out << c.file_name() << " now holds its backup " << c.path(lock.backup_file())
          << (c.options.no_backup ? "\n" : "; what it held is the backup now\n");
  }
  return 0;
}

int help(const Context& c) {
  c.out << c.people(usage());
  return 0;
}

int version(const Context& c) {
  // CONFIGRW_VERSION must be a string literal, since it is joined to its neighbours at compile
  // time.
  c.out << "configrw " CONFIGRW_VERSION "\n";
  return 0;
}

// How each option is recorded in the options.
template <bool Options::*option>
bool switch_on(Options& o, std::string_view) {
  // One instantiation serves each bool member; the value is ignored, and the option is always
  // taken.
  o.*option = true;
  return true;
}

bool no_mouse(Options& o, std::string_view) {
  o.terminal.mouse = false;
  return true;
}

bool charset(Options& o, std::string_view name) {
  // Any other name returns false, and the parser's refusal lists the Flag's values text.
  if (name == "utf-8" || name == "utf8") {
    o.terminal.charset = term::GlyphSet::utf8;
  } else if (name == "cp437") {
    o.terminal.charset = term::GlyphSet::cp437;
  } else if (name == "ascii") {
    o.terminal.charset = term::GlyphSet::ascii;
  } else {
    return false;
  }
  return true;
}

bool esc_delay(Options& o, std::string_view ms) {
  // Copied so that wait_from_text gets NUL-terminated text; an empty result refuses the option.
  const std::string text(ms);
  o.terminal.esc_delay = term::wait_from_text(text.c_str());
  return o.terminal.esc_delay.has_value();
}

// One shared row, so the editor, set, import and restore all spell --no-backup alike.
constexpr Flag no_backup = {"--no-backup", switch_on<&Options::no_backup>};
constexpr Flag editor_flags[] = {
    {"--charset=", charset, "utf-8, cp437 or ascii"},
    {"--no-mouse", no_mouse},
    {"--esc-delay=", esc_delay, "a number of milliseconds from 0 to 10000"},
    no_backup};
constexpr Flag show_flags[] = {{"--changed", switch_on<&Options::changed>}, {"--json", switch_on<&Options::json>}};
constexpr Flag set_flags[] = {{"--force", switch_on<&Options::force>}, no_backup};  // import's too
constexpr Flag restore_flags[] = {no_backup};
constexpr Flag names_flags[] = {{"--commands", switch_on<&Options::list_commands>}};

// Used as most, it leaves the operand count without an upper bound.
constexpr std::size_t any_number = std::numeric_limits<std::size_t>::max();

// In the order of --help's synopsis.
constexpr Command table[] = {
    {.file = true, .flags = editor_flags, .usage = "[OPTION]...   edit on screen, with the options below"},
    {.name = "show",
     .file = true,
     .flags = show_flags,
     .usage = "show [--changed] [--json]",
     .summary = "every setting's name, value and default; --changed only those\n"
                "that differ from their default, --json as JSON (exact values)",
     .run = show},
    {.name = "get",
     .file = true,
     .least = 1,
     .most = any_number,
     .needs = "a setting's name",
     .usage = "get NAME...",
     .summary = "the values of the settings named, one a line, in their order",
     .run = get},
    {.name = "set",
     .file = true,
     .least = 1,
     .most = any_number,
     .needs = "NAME=VALUE",
     .flags = set_flags,
     .usage = "set NAME=VALUE... [--force] [--no-backup]",
     .summary = "check the values and save them all, or none; --force also takes\n"
                "a number or a time that breaks its convention",
     .run = set},
    {.name = "restore",
     .file = true,
     .flags = restore_flags,
     .usage = "restore [--no-backup]",
     .summary = "put the backup FILE.bak in place of FILE, which becomes the\n"
                "backup, so that a second restore undoes the first",
     .run = restore},
    {.name = "import",
     .file = true,
     .least = 1,
     .most = 1,
     .needs = "a JSON file, or - for standard input",
     .flags = set_flags,
     .usage = "import JSON [--force] [--no-backup]",
     .summary = "save the values of a JSON document as show --json prints it, all\n"
                "or none, checked as set checks them; - reads standard input",
     .run = import_document},
    {.name = "diff",
     .file = true,
     .least = 1,
     .most = 1,
     .needs = "the settings file to compare with",
     .usage = "diff OTHER",
     .summary = "list the settings whose values differ from OTHER's, as -NAME=VALUE\n"
                "and +NAME=VALUE lines; status 1 when any differ, 2 when a file\n"
                "cannot be read",
     .run = diff_files},
    {.name = "check",
     .file = true,
     .usage = "check",
     .summary = "list what in the file the editor would not have written",
     .run = check},
    {.name = "names", .flags = names_flags, .usage = "names", .summary = "list the settings' names", .run = names},
    {.name = "--help", .alone = true, .usage = "--help", .run = help},
    {.name = "--version", .alone = true, .usage = "--version", .run = version},
};

}  // namespace

// The members differ only in how they show text. people and finding take code-page-437 text, and
// the others take outside text, each in its own shown mode.
std::string Context::people(std::string_view cp437) const { return for_people(cp437, utf8); }

std::string Context::argument(std::string_view text) const { return message_text(text, utf8, value_shown); }

std::string Context::file_name() const { return path(options.file); }

std::string Context::path(std::string_view name) const { return message_text(name, utf8, file_name_shown); }

std::string Context::reason(std::string_view text) const { return message_text(text, utf8, sentence_shown); }

std::string Context::finding(std::string_view cp437) const { return message_cp437(cp437, utf8, sentence_shown); }

int Context::usage_error(const std::string& what) const {
  // Always returns 2, so a caller can return its result as the exit status.
  err << "configrw: " << what << " (try --help)\n";
  return 2;
}

std::span<const Command> commands() { return table; }

int run_command(const Options& options, std::istream& in, std::ostream& out, std::ostream& err, bool utf8) {
  // options.command must point to a row whose run is set; the editor's row has none.
  return options.command->run(Context{options, in, out, err, utf8});
}

}  // namespace rw
