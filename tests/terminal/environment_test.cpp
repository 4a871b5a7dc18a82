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

// tmux leaves TERM as configured (screen by default) and says in $TMUX that
// it is the terminal; $STY is GNU screen's.
TEST(Family, TmuxIsDrawnForWhateverTermSays) {
  constexpr const char* pane = "/tmp/tmux-1000/default,4242,0";
  struct Case {
    const char* term;
    const char* tmux;
    const char* sty;
    Family family;
  };
  const Case cases[] = {
      {"screen", pane, nullptr, Family::xterm},
      {"screen-256color", pane, nullptr, Family::xterm},
      {"tmux-256color", pane, nullptr, Family::xterm},
      {"ansi", pane, nullptr, Family::xterm},
      {"linux", pane, nullptr, Family::xterm},
      {"vt220", pane, nullptr, Family::xterm},
      // Without $TMUX, or with it empty, TERM decides.
      {"screen", nullptr, nullptr, Family::screen},
      {"screen", "", nullptr, Family::screen},
      {"screen", nullptr, "4242.pts-1.host", Family::screen},
      {"ansi", "", nullptr, Family::bbs},
      // GNU screen inside tmux (or tmux inside screen): screen's row, which
      // draws right in both.
      {"screen", pane, "4242.pts-1.host", Family::screen},
      {"screen", pane, "", Family::xterm},
      {"tmux-256color", pane, "4242.pts-1.host", Family::xterm},
  };
  for (const Case& c : cases)
    EXPECT_EQ(term::family_from_environment(c.term, c.tmux, c.sty), c.family)
        << "TERM=" << c.term << " TMUX=" << (c.tmux ? c.tmux : "(unset)") << " STY=" << (c.sty ? c.sty : "(unset)");

  // The profile a screen TERM gets inside tmux is tmux's own: erasing in
  // colour, asking about REP; GNU screen's erases in the default colours.
  const auto caps_of = [](Family f) { return term::profile_for(f, true).caps; };
  const term::Caps in_tmux = caps_of(term::family_from_environment("screen", pane, nullptr));
  const term::Caps tmux_own = caps_of(term::family_from_term("tmux-256color"));
  EXPECT_TRUE(in_tmux.bce.value);
  EXPECT_EQ(in_tmux.rep.value, term::RepeatSupport::ask);
  EXPECT_EQ(in_tmux.bce.value, tmux_own.bce.value);
  EXPECT_EQ(in_tmux.rep.value, tmux_own.rep.value);
  EXPECT_EQ(in_tmux.bright.value, tmux_own.bright.value);
  EXPECT_FALSE(caps_of(term::family_from_environment("screen", nullptr, nullptr)).bce.value);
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

// mintty sets TERM_PROGRAM for the programs it starts; the panes of tmux
// and GNU screen inherit it but are other terminals.
TEST(Mintty, NamedByTermProgramOutsideAMultiplexer) {
  struct Case {
    const char* term_program;
    const char* tmux;
    const char* sty;
    bool mintty;
  };
  constexpr const char* pane = "/tmp/tmux-1000/default,4242,0";
  const Case cases[] = {
      {"mintty", nullptr, nullptr, true},   {"mintty", "", "", true},
      {"MinTTY", nullptr, nullptr, true},   {nullptr, nullptr, nullptr, false},
      {"", nullptr, nullptr, false},        {"vscode", nullptr, nullptr, false},
      {"mintty-x", nullptr, nullptr, false}, {"mintty", pane, nullptr, false},
      {"mintty", nullptr, "4242.pts-1.host", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(term::mintty_named(c.term_program, c.tmux, c.sty), c.mintty)
        << "TERM_PROGRAM=" << (c.term_program ? c.term_program : "(unset)") << " TMUX=" << (c.tmux ? c.tmux : "(unset)")
        << " STY=" << (c.sty ? c.sty : "(unset)");
}

}  // namespace
