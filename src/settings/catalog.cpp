#include "settings/catalog.h"

#include <algorithm>

namespace settings {

namespace {

constexpr std::string_view yes_no[] = {"Yes", "No"};
constexpr std::string_view languages[] = {"English", "Francais", "ASK"};
constexpr std::string_view user_files[] = {"USERS.BBS", "Internal"};

constexpr Setting settings_table[] = {
    {"carried-1", 1, "", Kind::carried, {}},
    {"carried-2", 2, "", Kind::carried, {}},
    {"modem-init", 3, "Modem Init", Kind::modem_string, {}},
    {"dial-prefix", 4, "Dial Prefix", Kind::modem_string, {}},
    {"dial-suffix", 5, "Dial Suffix", Kind::modem_string, {}},
    {"max-sec", 6, "Max Sec", Kind::number, {}},
    {"ver-sec", 7, "Ver Sec", Kind::number, {}},
    {"flag-a", 8, "Flag A", Kind::flag_mask, {}},
    {"flag-b", 9, "Flag B", Kind::flag_mask, {}},
    {"flag-c", 10, "Flag C", Kind::flag_mask, {}},
    {"flag-d", 11, "Flag D", Kind::flag_mask, {}},
    {"allow-ld", 12, "Allow LD", Kind::words, yes_no},
    {"verify-only", 13, "Verify Only", Kind::words, yes_no},
    {"ld-start", 14, "LD Start", Kind::time, {}},
    {"ld-end", 15, "LD End", Kind::time, {}},
    {"message-brd", 16, "Message Brd", Kind::number, {}},
    {"modem-delay", 17, "Modem Delay", Kind::number, {}},
    {"dial-attempts", 18, "Dial Attempts", Kind::number, {}},
    {"logoff-fail", 19, "Logoff Fail", Kind::words, yes_no},
    {"allow-dupes", 20, "Allow Dupes", Kind::words, yes_no},
    {"dupe-checks", 21, "Dupe Checks", Kind::words, user_files},
    {"language", 22, "Language", Kind::words, languages},
};

std::string_view trim_right(std::string_view v) {
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  return v;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_time(std::string_view v) {
  if (v.size() != 5 || v[2] != ':') return false;
  if (!is_digit(v[0]) || !is_digit(v[1]) || !is_digit(v[3]) || !is_digit(v[4])) return false;
  return (v[0] - '0') * 10 + (v[1] - '0') < 24 && v[3] < '6';
}

bool is_flag_mask(std::string_view v) {
  return v.size() == 8 && std::all_of(v.begin(), v.end(), [](char c) {
           return c == '\xFE' || c == '1' || c == '0' || c == 'T';
         });
}

}  // namespace

std::span<const Setting> catalog() { return settings_table; }

bool editor_would_write(const Setting& setting, std::string_view value) {
  const std::string_view v = trim_right(value);
  switch (setting.kind) {
    case Kind::carried:
    case Kind::modem_string:
      return true;
    case Kind::words:
      return std::find(setting.words.begin(), setting.words.end(), v) != setting.words.end();
    case Kind::number:
      return !v.empty() && std::all_of(v.begin(), v.end(), is_digit);
    case Kind::time:
      return is_time(v);
    case Kind::flag_mask:
      return is_flag_mask(v);
  }
  return false;
}

}  // namespace settings
