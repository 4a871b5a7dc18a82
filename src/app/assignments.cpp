#include "app/assignments.h"

#include <optional>

#include "app/cp437_text.h"
#include "settings/file.h"

namespace rw {

bool check_values(const Context& c, std::vector<Assignment>& list) {
  bool all_taken = true;
  for (Assignment& a : list) {
    const std::string refused_start = "configrw: " + std::string(a.setting->name) + ": \"" + a.given + "\" ";
    const std::optional<std::string> bytes = cp437_from_utf8(a.given);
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

int save_values(const Context& c, const std::vector<Assignment>& list) {
  const std::string& file = c.options.file;
  settings::Origin origin;
  settings::Record r;
  const settings::LoadResult read = settings::load(r, file.c_str());
  if (read.file.kind == settings::FileState::Kind::unreadable) {
    c.err << "configrw: " << file << " cannot be read (" << read.file.reason << "); nothing was set\n";
    return 1;
  }
  if (!read.findings.empty()) {
    c.err << "configrw: " << c.people(settings::summary(read.findings, file.c_str()))
          << "; it is saved as the editor writes it\n";
  }
  origin.file = read.file;
  origin.values = r;
  for (const Assignment& a : list) a.setting->value(r).assign(a.value);
  const settings::SaveResult saved = settings::save(r, origin, false, file.c_str());
  if (!saved.ok()) {
    c.err << "configrw: " << file << " was not saved: " << saved.reason << "\n";
    return 1;
  }
  return 0;
}

}  // namespace rw
