/*
 * Checks and describes settings using the table in catalog.h: it finds rows by name and by file
 * line, decides whether a value is one the editor writes, and turns a `set` value into the stored
 * form. A compile-time check keeps the table's line numbers and sizes consistent before any of
 * this runs. check_for_set picks set_word, set_mask or set_typed by Kind, and each returns a
 * Checked holding either the stored text or a reason. The text helpers build operator wording from
 * the same rows, so the rules and their descriptions cannot drift apart.
 */
#include "settings/catalog.h"

#include <algorithm>

#include "settings/record.h"

namespace settings {

namespace {

// The table holds each line of the file once, and each default fits.
constexpr bool lines_are_whole() {
  // Counts each line number as it is met, so a second row on the same line finds a nonzero count
  // and fails; with exactly file_line_count rows, all in range and none repeated, every line from
  // 1 up is covered once.
  std::array<int, file_line_count> seen{};
  for (const Setting& s : table) {
    // The range test comes before `seen[s.line - 1]`, so the index always stays inside the array.
    if (s.line < 1 || s.line > file_line_count || seen[s.line - 1]++) return false;
    if (s.default_value.size() > s.capacity) return false;
    // A modem string needs room for `width` typed characters plus the "|" that with_modem_bar may
    // add; width 24 needs capacity 25.
    if (s.kind == Kind::modem_string && s.width + 1 > s.capacity) return false;
  }
  return true;
}
// Because this is a static_assert, a bad row stops the build instead of showing up at run time.
static_assert(lines_are_whole(), "the table numbers its lines from 1 without a gap, with defaults that fit");

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_number(std::string_view v) { return !v.empty() && std::all_of(v.begin(), v.end(), is_digit); }

bool is_time(std::string_view v) {
  if (v.size() != 5 || v[2] != ':') return false;
  if (!is_digit(v[0]) || !is_digit(v[1]) || !is_digit(v[3]) || !is_digit(v[4])) return false;
  // The hour is built from the first two digits and must be below 24. For the minutes only the
  // tens digit is limited, since any units digit is valid: "23:59" passes, "24:00" fails on the
  // hour and "12:60" fails on the '6'.
  return (v[0] - '0') * 10 + (v[1] - '0') < 24 && v[3] < '6';
}

bool is_mask_character(char c) {
  return std::any_of(std::begin(mask_characters), std::end(mask_characters),
                     [c](const MaskCharacter& m) { return m.ch == c; });
}

bool is_flag_mask(std::string_view v) {
  // The length must be exactly mask_length, so a stored mask with its padding blanks only passes
  // after trim_right, as editor_would_write does.
  return v.size() == mask_length && std::all_of(v.begin(), v.end(), is_mask_character);
}

// "a, b or c" (joined with `last` before the final word).
std::string word_list(const Setting& s, std::string_view last) {
  // For yes_no, `last` " or " gives "Yes or No"; for languages, ", " gives "English, Francais,
  // ASK".
  std::string text;
  for (std::size_t i = 0; i < s.words.size(); ++i) {
    if (i > 0) text += i + 1 == s.words.size() ? last : std::string_view(", ");
    text += s.words[i].word;
  }
  return text;
}

std::string mask_character_list() {
  std::string text;
  for (const MaskCharacter& m : mask_characters) {
    if (!text.empty()) text += ' ';
    text += m.ch;
  }
  return text;
}

// Only bytes below 0x20 and DEL count as control; bytes from 0x80 up, such as the first mask
// character, do not.
bool is_control(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Only ASCII A-Z are folded to lower case; every other byte must match exactly.
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// A refusal is not forcible by default; only set_typed marks its convention refusal forcible.
Checked refused(std::string why) { return {std::nullopt, std::move(why), false}; }

Checked set_word(const Setting& s, std::string_view value) {
  if (const std::optional<std::size_t> at = word_in_any_case(s, value)) {
    // Stores the `written` form with the editor's padding, so "no" becomes "No " and fills the
    // three-character line.
    return {std::string(s.words[*at].written), {}, false};
  }
  return refused("is not " + not_allowed_text(s));
}

Checked set_mask(const Setting& s, std::string_view value) {
  std::string mask(value);
  for (char& c : mask) c = mask_character_typed(c).value_or(c);
  if (!is_flag_mask(mask)) {
    return refused("is not " + not_allowed_text(s) + " (" + mask_no_change_stand_in + " for \xFE)");
  }
  // Followed by the blanks of the default, as the editor's masks are.
  return {mask + std::string(s.default_value.substr(mask_length)), {}, false};
}

// The control and width checks apply to all three typed kinds. Empty values and values with a
// blank are refused outright and never forcible; only failing editor_would_write can be forced.
Checked set_typed(const Setting& s, std::string_view value, bool force) {
  if (std::any_of(value.begin(), value.end(), is_control)) return refused("holds a control character");
  if (value.size() > s.width) {
    return refused("is longer than " + std::to_string(s.width) + " characters");
  }
  // A modem string skips the emptiness and convention checks: "ATZ" is stored as "ATZ|", and an
  // empty value as "|".
  if (s.kind == Kind::modem_string) return {with_modem_bar(std::string(value)), {}, false};
  if (value.empty()) return refused("is empty");
  if (value.find(' ') != std::string_view::npos) return refused("holds a blank");
  // With `force`, a number such as "12a" is stored as typed.
  if (!force && !editor_would_write(s, value)) {
    Checked c = refused("is not " + not_allowed_text(s));
    c.forcible = true;
    return c;
  }
  return {std::string(value), {}, false};
}

}  // namespace

TextRef Setting::value(Record& r) const { return r.line_ref(line); }

// The array is built once, on the first call, with line N at index N-1; the static_assert
// guarantees that no entry stays null.
const std::array<const Setting*, file_line_count>& by_line() {
  static const std::array<const Setting*, file_line_count> lines = [] {
    std::array<const Setting*, file_line_count> l{};
    for (const Setting& s : table) l[static_cast<std::size_t>(s.line - 1)] = &s;
    return l;
  }();
  return lines;
}

const Setting* find(std::string_view name) {
  for (const Setting& s : table) {
    // Carried rows are skipped, as in named(), so their names never resolve.
    if (s.name == name && s.kind != Kind::carried) return &s;
  }
  return nullptr;
}

std::string_view trim_right(std::string_view v) {
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  return v;
}

// The match is case-exact after trimming blanks on the right: "No " matches No, but "no" matches
// nothing.
std::optional<std::size_t> word_index(const Setting& s, std::string_view value) {
  const std::string_view v = trim_right(value);
  for (std::size_t i = 0; i < s.words.size(); ++i) {
    if (s.words[i].word == v) return i;
  }
  return std::nullopt;
}

// Blanks around the word are padding, as in the file.
std::optional<std::size_t> word_in_any_case(const Setting& s, std::string_view value) {
  std::string_view word = trim_right(value);
  while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
  for (std::size_t i = 0; i < s.words.size(); ++i) {
    if (equal_ignoring_case(word, s.words[i].word)) return i;
  }
  return std::nullopt;
}

std::optional<char> mask_character_typed(char typed) {
  if (typed == mask_no_change_stand_in) return mask_characters[0].ch;
  if (typed == 't') return 'T';
  if (is_mask_character(typed)) return typed;
  return std::nullopt;
}

bool editor_would_write(const Setting& s, std::string_view value) {
  const std::string_view v = trim_right(value);
  switch (s.kind) {
    // Carried lines and modem strings accept any value.
    case Kind::carried:
    case Kind::modem_string:
      return true;
    case Kind::words:
      return word_index(s, v).has_value();
    case Kind::number:
      return is_number(v);
    case Kind::time:
      return is_time(v);
    case Kind::flag_mask:
      return is_flag_mask(v);
  }
  // Reached only for a Kind value outside the enumerators.
  return false;
}

bool may_hold(const Setting& s, unsigned char byte) {
  const auto c = static_cast<char>(byte);
  // The padding blank is allowed for every kind, carried included.
  if (c == ' ') return true;
  switch (s.kind) {
    case Kind::words:
      // Any byte of any written form is allowed, so for yes_no the letters Y, e, s, N and o.
      return std::any_of(s.words.begin(), s.words.end(),
                         [c](const Word& w) { return w.written.find(c) != std::string_view::npos; });
    case Kind::number:
      return is_digit(c);
    case Kind::time:
      return is_digit(c) || c == ':';
    case Kind::flag_mask:
      return is_mask_character(c);
    case Kind::modem_string:
      return !is_control(c);
    case Kind::carried:
      break;
  }
  return true;
}

std::string not_allowed_text(const Setting& s) {
  switch (s.kind) {
    case Kind::words:
      return "one of " + word_list(s, ", ");
    case Kind::number:
      return "a number";
    case Kind::time:
      return "a time from 00:00 to 23:59";
    case Kind::flag_mask:
      return "eight of " + mask_character_list();
    case Kind::carried:
    case Kind::modem_string:
      break;
  }
  // Carried lines and modem strings have no narrower rule to name.
  return "what the editor writes";
}

std::string takes_text(const Setting& s) {
  const std::string up_to = "up to " + std::to_string(s.width);
  switch (s.kind) {
    case Kind::words:
      return word_list(s, " or ");
    case Kind::number:
      // Width 5 gives "up to 5 digits"; width 1 gives "up to 1 digit".
      return up_to + (s.width == 1 ? " digit" : " digits");
    case Kind::time:
      return "a time HH:MM";
    case Kind::flag_mask:
      return std::to_string(mask_length) + " of " + mask_character_list();
    case Kind::modem_string:
      return up_to + " characters + |";
    case Kind::carried:
      break;
  }
  return "kept as it is";
}

std::string shown_default(const Setting& s) {
  const std::string_view d = trim_right(s.default_value);
  // "10    " shows as "10"; a carried line's empty default shows as "empty".
  return d.empty() ? "empty" : std::string(d);
}

std::string describe(const Setting& s) {
  return std::string(s.plain) + ": " + takes_text(s) + "; default " + shown_default(s);
}

std::string with_modem_bar(std::string typed) {
  // A "|" anywhere in the text is enough, so "AT|Z" is kept unchanged.
  if (typed.find('|') == std::string::npos) typed += '|';
  return typed;
}

Checked check_for_set(const Setting& s, std::string_view value, bool force) {
  switch (s.kind) {
    case Kind::words:
      return set_word(s, value);
    case Kind::flag_mask:
      return set_mask(s, value);
    case Kind::number:
    case Kind::time:
    case Kind::modem_string:
      return set_typed(s, value, force);
    case Kind::carried:
      break;
  }
  // Carried lines are refused, not forcible, whatever the value.
  return refused("cannot be set: the line is carried as it stands");
}

}  // namespace settings
