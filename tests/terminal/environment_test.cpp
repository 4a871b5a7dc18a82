// Telling terminals apart by TERM, the locale and NO_COLOR.
#include <gtest/gtest.h>

#include "terminal/environment.h"

namespace {

using term::Family;

TEST(Family, FromTerm) {
  const std::pair<const char*, Family> cases[] = {
      {"xterm", Family::xterm},          {"xterm-256color", Family::xterm},
      {"tmux-256color", Family::xterm},  {"rxvt-unicode-256color", Family::xterm},
      {"putty", Family::xterm},          {"vte-256color", Family::xterm},
      {"linux", Family::linux_console},  {"screen", Family::screen},
      {"screen-256color", Family::screen}, {"screen.xterm-256color", Family::screen},
      {"syncterm", Family::bbs},         {"ansi-bbs", Family::bbs},
      {"ansi", Family::bbs},             {"pcansi", Family::bbs},
      {"vt100", Family::unknown},        {"vt220", Family::unknown},
      {"", Family::unknown},             {"screamer", Family::unknown},
  };
  for (const auto& [name, family] : cases) EXPECT_EQ(term::family_from_term(name), family) << name;
}

TEST(Family, Utf8LocaleFromTheFirstSetVariable) {
  EXPECT_TRUE(term::utf8_locale(nullptr, nullptr, "en_US.UTF-8"));
  EXPECT_TRUE(term::utf8_locale("", "C.utf8", nullptr));
  EXPECT_FALSE(term::utf8_locale("C", "en_US.UTF-8", "en_US.UTF-8")) << "LC_ALL decides";
  EXPECT_FALSE(term::utf8_locale(nullptr, nullptr, "de_DE.ISO-8859-1"));
  EXPECT_FALSE(term::utf8_locale(nullptr, nullptr, nullptr));
}

TEST(Family, MonochromeFromTermAndNoColor) {
  struct Case {
    const char* term;
    const char* no_color;
    bool monochrome;
  };
  const Case cases[] = {
      {"vt100", nullptr, true},          {"vt102", nullptr, true},        {"VT220", nullptr, true},
      {"vt220-8bit", nullptr, true},     {"vt320", nullptr, true},        {"vt52", nullptr, true},
      {"xterm-mono", nullptr, true},     {"linux-m", nullptr, true},
      // Colour models of the same line, and names that only start alike.
      {"vt525", nullptr, false},         {"vt340", nullptr, false},       {"vt1000", nullptr, false},
      {"xterm-256color", nullptr, false}, {"linux", nullptr, false},      {"ansi", nullptr, false},
      {"", nullptr, false},
      // NO_COLOR counts when set to anything but the empty string.
      {"xterm-256color", "1", true},     {"syncterm", "0", true},         {"", "yes", true},
      {"xterm-256color", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(term::monochrome(c.term, c.no_color), c.monochrome)
        << "TERM=" << c.term << " NO_COLOR=" << (c.no_color ? c.no_color : "(unset)");
}

}  // namespace
