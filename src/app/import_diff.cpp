#include "app/import_diff.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "app/assignments.h"
#include "app/cp437_text.h"
#include "app/settings_document.h"
#include "settings/catalog.h"
#include "settings/file.h"

namespace rw {

namespace {

constexpr std::string_view standard_input = "-";

// Everything `in` holds; false when reading failed. Read a block at a time,
// since the stream then turns a failing read (a folder) into its bad state.
bool read_all(std::istream& in, std::string& text) {
  char block[4096];
  while (in.read(block, sizeof block) || in.gcount() > 0) text.append(block, static_cast<std::size_t>(in.gcount()));
  return !in.bad();
}

// The whole of `source`, the path or standard input; nothing, with the
// reason told, when it cannot be read.
std::optional<std::string> read_source(const Context& c, const std::string& source) {
  std::string text;
  if (source == standard_input) {
    if (read_all(c.in, text)) return text;
    c.err << "configrw: standard input cannot be read; nothing was set\n";
    return std::nullopt;
  }
  errno = 0;
  std::ifstream file(source, std::ios::binary);
  if (file && read_all(file, text)) return text;
  c.err << "configrw: " << c.path(source) << " cannot be read" << (errno ? ": " : "")
        << (errno ? c.reason(std::strerror(errno)) : "") << "; nothing was set\n";
  return std::nullopt;
}

// Whether the document's value is a line exactly as the editor writes it,
// padding and all; such a value is stored byte for byte, so that the
// document of one file makes the same file.
std::optional<std::string> as_written(const settings::Setting& s, const std::string& value) {
  std::optional<std::string> bytes = cp437_from_utf8(value);
  if (!bytes || bytes->size() > s.capacity || !settings::editor_would_write(s, *bytes)) return std::nullopt;
  return bytes;
}

// Reads one side of diff into `r`; false, with the reason told, when it
// cannot be read or does not exist.
bool read_side(const Context& c, const std::string& path, settings::Record& r) {
  const settings::LoadResult read = settings::load(r, path.c_str());
  switch (read.file.kind) {
    case settings::FileState::Kind::regular:
      return true;
    case settings::FileState::Kind::missing:
      c.err << "configrw: " << c.path(path) << " does not exist\n";
      return false;
    case settings::FileState::Kind::unreadable:
      c.err << "configrw: " << c.path(path) << " cannot be read: " << c.reason(read.file.reason) << "\n";
      return false;
  }
  return false;
}

}  // namespace

int import_document(const Context& c) {
  const std::string& source = c.options.operands.front();
  const std::optional<std::string> text = read_source(c, source);
  if (!text) return 1;
  const SettingsDocument doc = read_settings_document(*text, c.utf8);
  if (!doc.error.empty()) {
    c.err << "configrw: " << (source == standard_input ? std::string("standard input") : c.path(source)) << ": "
          << doc.error << "; nothing was set\n";
    return 1;
  }
  // Checked without the blanks that pad the value to its line, as set
  // would take it typed.
  std::vector<Assignment> list;
  for (const DocumentValue& v : doc.values) {
    list.push_back({v.setting, std::string(settings::trim_right(v.value)), {}});
  }
  if (!check_values(c, list, ValueSource::json)) return 1;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (std::optional<std::string> exact = as_written(*list[i].setting, doc.values[i].value)) list[i].value = *exact;
  }
  return save_values(c, list);
}

int diff_files(const Context& c) {
  const std::string& other = c.options.operands.front();
  settings::Record mine, theirs;
  if (!read_side(c, c.options.file, mine) || !read_side(c, other, theirs)) return 2;
  bool any = false;
  for (const settings::Setting& s : settings::table) {
    if (s.kind == settings::Kind::carried) continue;
    const std::string_view a = settings::trim_right(s.value(mine).view());
    const std::string_view b = settings::trim_right(s.value(theirs).view());
    if (a == b) continue;
    if (!any) c.out << "--- " << c.file_name() << "\n+++ " << c.path(other) << "\n";
    any = true;
    c.out << "-" << s.name << "=" << c.people(a) << "\n+" << s.name << "=" << c.people(b) << "\n";
  }
  return any ? 1 : 0;
}

}  // namespace rw
