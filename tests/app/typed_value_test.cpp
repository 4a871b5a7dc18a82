// Values typed on the command line: what get prints in a locale, set takes
// back as the same bytes.
#include "app/typed_value.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/cp437_text.h"
#include "settings/catalog.h"

namespace {

using settings::Setting;

const Setting& named(const char* name) { return *settings::find(name); }

// What get prints for a value, typed back and checked as set checks it.
std::optional<std::string> typed_back(const Setting& s, const std::string& stored, bool utf8) {
  const std::string printed = rw::for_people(settings::trim_right(stored), utf8);
  const std::optional<std::string> typed = rw::typed_value(s, printed, utf8);
  if (!typed) return std::nullopt;
  return settings::check_for_set(s, *typed, false).stored;
}

TEST(TypedValue, WhatGetPrintsIsTakenBackAsTheSameBytes) {
  const struct {
    const char* name;
    std::string stored;
    std::string stored_from_ascii;  // where the ASCII stand-in is ambiguous
  } cases[] = {
      {"flag-a", "1\xFE" "0T\xFE\xFE\xFE\xFE  ", ""},
      {"flag-b", "\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE  ", ""},
      {"flag-c", "TTTT0000  ", ""},
      {"allow-ld", "No ", ""},
      {"verify-only", "Yes", ""},
      {"language", "Francais", ""},
      {"language", "ASK     ", ""},
      {"dupe-checks", "Internal ", ""},
      {"ld-start", "22:00", ""},
      {"max-sec", "25", ""},
      {"modem-init", "ATZ&F1|", ""},
      {"modem-init", " AT#-T |", ""},
      {"dial-suffix", "|", ""},
      // An accented letter and the square stand for themselves in a modem
      // string: their stand-ins are characters it holds as they are.
      {"modem-init", "AT\x82\xFE|", "ATe#|"},
  };
  for (const auto& c : cases) {
    const Setting& s = named(c.name);
    SCOPED_TRACE(std::string(c.name) + " " + rw::for_people(c.stored, true));
    EXPECT_EQ(typed_back(s, c.stored, true), c.stored);
    EXPECT_EQ(typed_back(s, c.stored, false), c.stored_from_ascii.empty() ? c.stored : c.stored_from_ascii);
  }
}

// A character a setting holds as it is, or any character in a UTF-8 locale,
// is taken as typed, as it always was.
TEST(TypedValue, OnlyCharactersASettingNeverHoldsAreTakenForOthers) {
  for (const Setting& s : settings::table) {
    if (s.kind == settings::Kind::carried) continue;
    for (int c = 0x20; c < 0x7F; ++c) {
      const std::string typed(1, static_cast<char>(c));
      EXPECT_EQ(rw::typed_value(s, typed, true), typed) << s.name << " " << typed;
      if (settings::may_hold(s, static_cast<unsigned char>(c))) {
        EXPECT_EQ(rw::typed_value(s, typed, false), typed) << s.name << " " << typed;
      }
    }
  }
}

TEST(TypedValue, StandInsAreTakenForTheOneByteTheyStandFor) {
  const struct {
    const char* name;
    const char* typed;
    const char* utf8;
    const char* ascii;
  } cases[] = {
      {"flag-a", "1#0T####", "1#0T####", "1\xFE" "0T\xFE\xFE\xFE\xFE"},
      {"flag-a", "1-0t\u25A0#", "1-0t\xFE#", "1-0t\xFE\xFE"},
      {"max-sec", "1#", "1#", "1#"},  // --force may store a '#' in a number
      {"dupe-checks", "users.bbs", "users.bbs", "users.bbs"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rw::typed_value(named(c.name), c.typed, true), c.utf8) << c.name << "=" << c.typed;
    EXPECT_EQ(rw::typed_value(named(c.name), c.typed, false), c.ascii) << c.name << "=" << c.typed;
  }
  for (const bool utf8 : {true, false}) {
    EXPECT_EQ(rw::typed_value(named("flag-a"), "\xFE#", utf8), std::nullopt) << "not UTF-8";
    EXPECT_EQ(rw::typed_value(named("modem-init"), "AT\u20AC", utf8), std::nullopt) << "not in code page 437";
  }
}

}  // namespace
