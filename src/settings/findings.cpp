#include "settings/findings.h"

#include <optional>

#include "settings/catalog.h"
#include "settings/line_reader.h"

namespace settings {

namespace {

// 1 gives "1 line"; 3 gives "3 lines".
std::string lines_word(std::size_t n) { return std::to_string(n) + (n == 1 ? " line" : " lines"); }

// How the operator's notice names a line: by its label, or by its number.
std::string subject_of(int line) {
  const Setting& s = *by_line()[static_cast<std::size_t>(line - 1)];
  return s.label.empty() ? "line " + std::to_string(line) + " " : std::string(s.label) + ": ";
}

}  // namespace

std::vector<Finding> check_lines(std::string_view bytes, bool all_kept) {
  std::vector<Finding> findings;
  // Each CR LF is stepped over; the first bare CR adds one finding and ends the scan, however many
  // follow.
  for (std::size_t at = 0; (at = bytes.find('\r', at)) != std::string_view::npos; ++at) {
    if (at + 1 >= bytes.size() || bytes[at + 1] != '\n') {
      findings.push_back({0, "a CR without LF is not a line end: the lines are read as LF ends them"});
      break;
    }
  }
  const auto& lines = by_line();
  LineReader reader(bytes);
  std::string_view line;
  bool cut = false;
  std::size_t count = 0;
  while (reader.next(line, cut)) {
    ++count;
    // Lines after the table's last line are only counted, never checked one by one.
    if (count <= lines.size()) {
      const int number = static_cast<int>(count);
      const std::size_t kept = lines[count - 1]->capacity;
      // The add-on's strings end at a NUL, and so do the editor's values.
      if (const std::size_t nul = line.find('\0'); nul != std::string_view::npos) {
        // `nul + 1` gives a 1-based column.
        findings.push_back({number, "holds a NUL byte at column " + std::to_string(nul + 1) +
                                        "; only what precedes it is used"});
      }
      // A cut line gets only this finding, not the length finding as well.
      if (cut) {
        findings.push_back({number, "longer than 79 characters: the rest is read as the next line"});
      } else if (line.size() > kept) {
        // Dial Attempts (capacity 1) holding "12" gives "has 2 characters; the first character is
        // kept"; Max Sec holding "1234567" gives "the first 6 are kept".
        findings.push_back({number, "has " + std::to_string(line.size()) + " characters; " +
                                        (kept == 1 ? std::string("the first character is kept")
                                                   : "the first " + std::to_string(kept) + " are kept")});
      }
    }
  }
  const std::size_t want = lines.size();
  if (count < want) {
    findings.insert(findings.begin(),
                    {0, lines_word(count) + " instead of " + std::to_string(want) + "; " +
                            (count + 1 == want ? "line " + std::to_string(want) + " shows its default"
                                               : "lines " + std::to_string(count + 1) + "-" + std::to_string(want) +
                                                     " show defaults")});
  } else if (count > want || !all_kept) {
    findings.insert(findings.begin(),
                    {0, (all_kept ? lines_word(count) : "more than " + lines_word(count)) + " instead of " +
                            std::to_string(want) + "; the lines after line " + std::to_string(want) +
                            " are not kept"});
  }
  return findings;
}

std::vector<Finding> check_cut_short(std::string_view bytes, std::string_view backup, const char* backup_name) {
  LineReader reader(bytes);
  std::string_view line;
  bool cut = false;
  // A file with fewer lines than the table yields nothing.
  for (std::size_t i = 0; i < by_line().size(); ++i) {
    if (!reader.next(line, cut)) return {};
  }
  const std::size_t end = bytes.size() - reader.left();
  // There must be bytes after the last line, the backup must be the same size as the file, and the
  // two tails must match byte for byte.
  if (end == bytes.size() || backup.size() != bytes.size() || bytes.substr(end) != backup.substr(end)) return {};
  return {{0, "the bytes after line 22 are the end of " + std::string(backup_name) +
                  ": a save was stopped before it cut the file to its length; saving again removes them"}};
}

std::vector<Finding> check_values(Record& r) {
  std::vector<Finding> findings;
  for (const Setting* s : by_line()) {
    const std::string_view value = s->value(r).view();
    // Carried lines always pass, because editor_would_write accepts them.
    if (editor_would_write(*s, value)) continue;
    std::string text = "\"";
    text.append(value).append("\" is ");
    // A word in another case is read as that word, by the screens and by set.
    if (const std::optional<std::size_t> at = word_in_any_case(*s, value)) {
      text.append("read as ").append(s->words[*at].word);
    } else {
      text.append("not ").append(not_allowed_text(*s));
    }
    findings.push_back({s->line, std::move(text)});
  }
  return findings;
}

std::string finding_place(const Finding& finding, std::string_view path) {
  std::string place(path);
  if (finding.line > 0) {
    place.append(":").append(std::to_string(finding.line));
    const Setting& s = *by_line()[static_cast<std::size_t>(finding.line - 1)];
    if (s.kind != Kind::carried) place.append(": ").append(s.name);
  }
  return place;
}

std::string summary(const std::vector<Finding>& findings, const char* path) {
  // Only the first finding is shown in full; three findings end with "; and 2 more findings", and
  // none gives an empty string.
  if (findings.empty()) return {};
  const Finding& first = findings.front();
  std::string line = std::string(path) + ": ";
  if (first.line > 0) line += subject_of(first.line);
  line += first.text;
  if (findings.size() > 1) {
    line += "; and " + std::to_string(findings.size() - 1) + (findings.size() == 2 ? " more finding" : " more findings");
  }
  return line;
}

}  // namespace settings
