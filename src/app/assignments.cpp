/*
 * Checks and saves the values that set and import bring, all or none. check_values turns each
 * given value into its stored code-page-437 form and checks it, telling every refusal rather than
 * stopping at the first. save_values then takes the folder's lock, reads the file afresh, writes
 * the values over what it read and saves under that same lock, so the read and the save see one
 * file. lock_wait gives the lock its limit and the line said while waiting.
 */
#include "app/assignments.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "app/cp437_text.h"
#include "app/message_text.h"
#include "app/typed_value.h"
#include "settings/file.h"

namespace rw {

bool check_values(const Context& c, std::vector<Assignment>& list, ValueSource source) {
  const bool exact = c.utf8 || source == ValueSource::json;
  bool all_taken = true;
  for (Assignment& a : list) {
    const std::string refused_start =
        "configrw: " + std::string(a.setting->name) + ": \"" + c.argument(a.given) + "\" ";
    const std::optional<std::string> bytes = typed_value(*a.setting, a.given, exact);
    // No bytes means a character code page 437 lacks; the loop goes on so that every refused value
    // is named.
    if (!bytes) {
      c.err << refused_start << "holds a character that code page 437 does not have\n";
      all_taken = false;
      continue;
    }
    const settings::Checked checked = settings::check_for_set(*a.setting, *bytes, c.options.force);
    if (checked.stored) {
      a.value = *checked.stored;
      continue;
    }
    c.err << refused_start << c.people(checked.why) << (checked.forcible ? " (--force writes it anyway)" : "")
          << "\n";
    all_taken = false;
  }
  if (!all_taken) c.err << "configrw: nothing was set\n";
  return all_taken;
}

posix::Backup backup_of(const Context& c) { return c.options.no_backup ? posix::Backup::none : posix::Backup::keep; }

posix::LockWait lock_wait(const Context& c) {
  posix::LockWait wait;
  if (const char* given = std::getenv("CONFIGRW_LOCK_WAIT")) {
    char* end = nullptr;
    const double seconds = std::strtod(given, &end);
    // Only text that parses whole as 0 to 86400 seconds replaces the default: "2.5" gives 2500 ms,
    // while "2s", "-1", "nan" or "inf" keep it.
    if (end != given && *end == '\0' && seconds >= 0 && seconds <= 86400) {
      wait.limit = std::chrono::milliseconds(std::llround(seconds * 1000));
    }
  }
  const double shown = static_cast<double>(wait.limit.count()) / 1000;
  // Captures the Context by reference, so the returned LockWait must not outlive it.
  wait.on_busy = [&c, shown] {
    c.err << "configrw: another program is saving " << c.file_name() << "; waiting for it (at most " << shown
          << " s)" << std::endl;
  };
  return wait;
}

int save_values(const Context& c, const std::vector<Assignment>& list) {
  const std::string& file = c.options.file;
  // Held from reading the file to saving it, so that copies setting values
  // at once queue here and each keeps the others' values.
  posix::ReplaceLock lock(file, lock_wait(c));
  settings::Origin origin;
  settings::Record r;
  // Read under the lock, so no other copy's save can fall between this read and the save below.
  const settings::LoadResult read = settings::load(r, file.c_str());
  if (read.file.kind == settings::FileState::Kind::unreadable) {
    c.err << "configrw: " << c.file_name() << " cannot be read (" << c.reason(read.file.reason)
          << "); nothing was set\n";
    return 1;
  }
  if (!read.findings.empty()) {
    // The summary starts with the file's name, which is not code-page-437
    // text but the command line's.
    const std::string summary = settings::summary(read.findings, file.c_str());
    // Dropping the summary's first file.size() bytes removes the raw name, which is shown through
    // file_name instead.
    c.err << "configrw: " << c.file_name() << c.finding(std::string_view(summary).substr(file.size()))
          << "; it is saved as the editor writes it\n";
  }
  // origin keeps the file as read, before the assignments change r.
  origin.file = read.file;
  origin.values = r;
  // Only the assigned settings change; every other value stays as read.
  for (const Assignment& a : list) a.setting->value(r).assign(a.value);
  const settings::SaveResult saved = settings::save(lock, r, origin, backup_of(c));
  if (!saved.ok()) {
    c.err << "configrw: " << c.file_name() << " was not saved: " << c.reason(saved.reason) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace rw
