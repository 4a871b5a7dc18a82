// F1 and ? (help), F2 (the changes since the file was read), F3 and F4 (put
// a setting back) on the bar and the settings screens, and what the help
// line and the boxes say of a typed value that breaks its convention.
#include "screens/help_keys.h"

#include <string>
#include <vector>

#include "screens/changes_box.h"
#include "screens/editor_test.h"
#include "screens/help_box.h"
#include "screens/help_line.h"
#include "settings/catalog.h"
#include "support/screen_fixture.h"

namespace edtest {
namespace {

struct Place {
  const char* name;
  Keys keys;
};

// The bar, and a row of each settings screen that is not its first.
std::vector<Place> places() {
  return {{"bar", Keys{}},
          {"bar after About's Left", Keys{} << key::enter << key::left},
          {"security", Keys{} << "s" << key::down},
          {"long distance", Keys{} << "d" << key::down << key::down},
          {"modem", Keys{} << "o" << key::up},
          {"behavior", Keys{} << "b" << key::down}};
}

class HelpKeysTest : public EditorTest {
 protected:
  std::string whole_screen() const {
    std::string text;
    for (int row = 1; row <= 25; ++row) text += text_at(1, row, 80) + "\n";
    return text;
  }
  bool screen_shows(const std::string& text) const { return whole_screen().find(text) != std::string::npos; }
  std::string help_text() const { return text_at(2, 25, screens::help_text_width); }

  // Runs `keys` and keeps what the screen and the values were after them.
  void run_and_keep(const Keys& keys) {
    run(keys);
    kept_screen = screen();
    kept_values = session.values;
  }
  // Every cell, the cursor and every value as they were kept.
  void expect_as_kept() const {
    for (int row = 0; row < con::screen_rows; ++row) {
      for (int col = 0; col < con::screen_cols; ++col) {
        ASSERT_EQ(screen().cells[row][col], kept_screen.cells[row][col]) << "row " << row + 1 << " col " << col + 1;
      }
    }
    EXPECT_EQ(screen().cursor_x, kept_screen.cursor_x);
    EXPECT_EQ(screen().cursor_y, kept_screen.cursor_y);
    EXPECT_EQ(screen().cursor_visible, kept_screen.cursor_visible);
    EXPECT_TRUE(settings::same_values(session.values, kept_values));
  }

  con::Screen kept_screen;
  settings::Record kept_values;
};

TEST_F(HelpKeysTest, HelpOpensABoxAndAnyKeyPutsThePictureBack) {
  // Allow LD changed, so that the help line's mark shows, and back on the
  // bar's first item.
  const Keys changed = Keys{} << "d" << key::enter << key::esc << key::left << key::left;
  for (const Place& place : places()) {
    for (const Keys& help : {Keys{} << key::f1, Keys{} << "?"}) {
      SCOPED_TRACE(place.name);
      run_and_keep(Keys{} << changed << place.keys);
      EXPECT_EQ(text_at(72, 25, 9), std::string(screens::unsaved_mark));
      run(Keys{} << changed << place.keys << help);
      EXPECT_TRUE(screen_shows("Any key closes this box")) << whole_screen();
      for (const Keys& closing : {Keys{} << "x", Keys{} << key::esc, Keys{} << key::f1, Keys{} << key::enter}) {
        run(Keys{} << changed << place.keys << help << closing);
        expect_as_kept();
      }
    }
  }
}

// In the flag-mask editor F1 and ? explain the characters and the keys;
// any key closes the box, the editor goes on where it was.
TEST_F(HelpKeysTest, TheFlagMaskEditorHasItsHelpToo) {
  const Keys in_mask = Keys{} << "s" << key::down << key::down << key::enter << key::right;
  for (const Keys& help : {Keys{} << key::f1, Keys{} << "?"}) {
    run_and_keep(in_mask);
    run(Keys{} << in_mask << help);
    for (const char* named : {"\xFE (or -) No Change", "1 ON", "0 OFF", "T Toggle", "Esc puts the"}) {
      EXPECT_TRUE(screen_shows(named)) << named << " in " << whole_screen();
    }
    run(Keys{} << in_mask << help << "x");
    expect_as_kept();
    run(Keys{} << in_mask << help << "x" << "1" << key::enter);
    EXPECT_EQ(value("flag-a").substr(0, 2), "\xFE" "1") << "the editor goes on at the second position";
  }
}

// F1's scan code is the byte ';', ?'s is F5's, F2-F4's are '<', '=' and
// '>': those bytes and the other function keys still act as any key that
// means nothing there (after About's Left, any key selects the first item).
TEST_F(HelpKeysTest, TheBytesAndKeysThatShareTheirCodesDoNothing) {
  for (const Place& place : places()) {
    SCOPED_TRACE(place.name);
    run_and_keep(Keys{} << place.keys << "x");
    for (const Keys& other : {Keys{} << ";", Keys{} << "<", Keys{} << "=", Keys{} << ">", Keys{} << key::f5}) {
      run(Keys{} << place.keys << other);
      expect_as_kept();
    }
  }
}

TEST_F(HelpKeysTest, TheHelpBoxTellsAllAboutTheSelectedSetting) {
  rwtest::write_file("RINGWARD.CFG", cfg_with({{14, "22:00  "}, {15, "LATE"}}));
  run(Keys{} << "d" << key::down << key::down << key::enter << "7" << key::enter << key::f1);
  EXPECT_TRUE(screen_shows("ld-start: Start of long distance")) << whole_screen();
  EXPECT_TRUE(screen_shows("Takes a time HH:MM; the default is 00:00.")) << whole_screen();
  EXPECT_TRUE(screen_shows("Now \"7\"; RINGWARD.CFG holds \"22:00\" on line 14.")) << whole_screen();
  EXPECT_TRUE(screen_shows("Typed value: LD Start 7 is not a time from 00:00 to 23:59.")) << whole_screen();
  EXPECT_TRUE(screen_shows("From the shell: configrw set ld-start=7")) << whole_screen();
  EXPECT_TRUE(screen_shows("F3: the file's value   F4: the default")) << whole_screen();

  // A finding on the row's line is told; a row without one tells none.
  run(Keys{} << "d" << key::up << key::f1);
  EXPECT_TRUE(screen_shows("ld-end: End of long distance")) << whole_screen();
  EXPECT_TRUE(screen_shows("When read: \"LATE\" is not a time from 00:00 to 23:59.")) << whole_screen();
  run(Keys{} << "d" << key::f1);
  EXPECT_FALSE(screen_shows("When read:")) << whole_screen();
  EXPECT_FALSE(screen_shows("Typed value:")) << whole_screen();
}

TEST_F(HelpKeysTest, TheShellLineSetsTheValueAsItStands) {
  const struct {
    std::map<int, std::string> lines;
    const char* name;
    std::string path;
    std::string expected;
  } cases[] = {
      {{}, "allow-ld", "RINGWARD.CFG", "configrw set allow-ld=No"},
      {{{3, "ATZ|"}}, "modem-init", "RINGWARD.CFG", "configrw set 'modem-init=ATZ|'"},
      {{{4, "AT'DT|"}}, "dial-prefix", "RINGWARD.CFG", "configrw set 'dial-prefix=AT'\\''DT|'"},
      {{{8, "\xFE" "1\xFE" "0T\xFE\xFE\xFE  "}}, "flag-a", "RINGWARD.CFG", "configrw set flag-a=-1-0T---"},
      {{}, "max-sec", "NODE 2.CFG", "configrw -f 'NODE 2.CFG' set max-sec=10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    screens::Session s(c.path);
    for (const auto& [line, text] : c.lines) s.values.line_ref(line).assign(text);
    EXPECT_EQ(screens::set_command(s, *settings::find(c.name)), c.expected);
  }
}

TEST_F(HelpKeysTest, TheBarsHelpTellsWhatTheSelectedItemOpens) {
  run(Keys{} << key::right << key::f1);
  EXPECT_TRUE(screen_shows("The selected item opens Security: the security levels")) << whole_screen();
  EXPECT_TRUE(screen_shows("F2: every change since the file was read")) << whole_screen();
  run(Keys{} << key::enter << key::left << "?");
  EXPECT_TRUE(screen_shows("The menu bar")) << whole_screen();
  EXPECT_FALSE(screen_shows("The selected item opens")) << "nothing is selected";
}

TEST_F(HelpKeysTest, F3PutsBackTheFilesValueAndF4TheDefault) {
  rwtest::write_file("RINGWARD.CFG", cfg_with({{14, "22:00  "}, {12, "Yes"}}));
  const struct {
    Keys keys;
    const char* name;
    std::string expected;
  } cases[] = {
      {Keys{} << "d" << key::down << key::down << key::enter << "7" << key::enter << key::f3, "ld-start", "22:00  "},
      {Keys{} << "d" << key::down << key::down << key::f4, "ld-start", "00:00  "},
      {Keys{} << "d" << key::down << key::down << key::f4 << key::f3, "ld-start", "22:00  "},
      {Keys{} << "d" << key::enter << key::f3, "allow-ld", "Yes"},
      {Keys{} << "d" << key::f4, "allow-ld", "No "},
      {Keys{} << "s" << key::down << key::down << key::enter << " " << key::enter << key::f4, "flag-a",
       std::string(settings::flag_default)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run(c.keys);
    EXPECT_EQ(value(c.name), c.expected);
    EXPECT_EQ(open_box() != none, true) << "the screen stays open";
  }
}

TEST_F(HelpKeysTest, ATypedValueThatBreaksItsConventionIsStoredAndTold) {
  const struct {
    Keys keys;
    const char* name;
    const char* stored;
    const char* warning;  // null: the help line is the row's own
  } cases[] = {
      {Keys{} << "d" << key::down << key::down << key::enter << "7" << key::enter, "ld-start", "7", "LD Start 7 is not a time from 00:00 to 23:59"},
      {Keys{} << "d" << key::up << key::enter << "24:00" << key::enter, "ld-end", "24:00", "LD End 24:00 is not a time from 00:00 to 23:59"},
      {Keys{} << "o" << key::down << key::down << key::down << key::enter << "abc" << key::enter, "modem-delay", "abc", "Modem Delay abc is not a number"},
      {Keys{} << "d" << key::down << key::down << key::enter << "23:59" << key::enter, "ld-start", "23:59", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run(c.keys);
    EXPECT_EQ(settings::trim_right(value(c.name)), c.stored);
    if (c.warning) {
      EXPECT_EQ(help_text().find(c.warning), 0u) << help_text();
    } else {
      const settings::Setting& s = *settings::find(c.name);
      EXPECT_EQ(help_text().find(screens::row_help(s, value(c.name), false)), 0u) << help_text();
    }
  }
}

TEST_F(HelpKeysTest, EveryRowsHelpLineFitsWithTheKeysThatFit) {
  for (const settings::Setting& s : settings::table) {
    if (s.kind == settings::Kind::carried) continue;
    screens::Session fresh;
    for (const char* value : {"", "7", "?"}) {
      s.value(fresh.values).assign(value);
      const std::string h = screens::settings_row_help(s, fresh, false);
      EXPECT_LE(h.size(), static_cast<std::size_t>(screens::help_text_width)) << s.name << " " << h;
    }
  }
  // The help key follows every row's text that leaves room for it; a
  // warning is short enough for the keys that undo it.
  screens::Session fresh;
  for (const settings::Setting& s : settings::table) {
    if (s.kind == settings::Kind::carried) continue;
    const std::string row = screens::row_help(s, fresh.values.line(s.line), false);
    const bool room = row.size() + std::string_view("  F1/?: help").size() <= screens::help_text_width;
    EXPECT_EQ(screens::settings_row_help(s, fresh, false).find("F1/?: help") != std::string::npos, room) << s.name;
  }
  settings::named("modem-delay").value(fresh.values).assign("abc");
  EXPECT_NE(screens::settings_row_help(settings::named("modem-delay"), fresh, false).find("F3: file's  F4: default"),
            std::string::npos);
}

TEST_F(HelpKeysTest, WithNothingChangedF2SaysSo) {
  for (const Place& place : places()) {
    SCOPED_TRACE(place.name);
    run_and_keep(place.keys);
    run(Keys{} << place.keys << key::f2);
    EXPECT_TRUE(screen_shows("Nothing has changed since RINGWARD.CFG was read.")) << whole_screen();
    run(Keys{} << place.keys << key::f2 << "x");
    expect_as_kept();
  }
}

class ChangesBoxTest : public HelpKeysTest {
 protected:
  // LD Start typed as 7, Allow LD stepped to Yes, then back on the bar.
  static Keys two_changes() {
    return Keys{} << "d" << key::enter << key::down << key::down << key::enter << "7" << key::enter << key::esc;
  }
  std::string selected_entry() const {
    for (int row = 10; row <= 20; ++row) {
      if (screen().cells[row - 1][5].bg == 4) return text_at(5, row, 40);
    }
    return "";
  }
};

TEST_F(ChangesBoxTest, TheListShowsEachChangeAndItsWarning) {
  run(two_changes() << key::f2);
  EXPECT_TRUE(screen_shows("allow-ld      No \x1A Yes ")) << whole_screen();
  EXPECT_TRUE(screen_shows("ld-start      00:00 \x1A 7  !")) << whole_screen();
  EXPECT_EQ(selected_entry().find("allow-ld"), 0u);
  EXPECT_FALSE(screen_shows("! LD Start")) << "the warning is the selected entry's";
  run(two_changes() << key::f2 << key::down);
  EXPECT_EQ(selected_entry().find("ld-start"), 0u);
  EXPECT_TRUE(screen_shows("! LD Start 7 is not a time from 00:00 to 23:59")) << whole_screen();
}

TEST_F(ChangesBoxTest, EnterPutsOneBackAndAPutsAllBack) {
  run(two_changes() << key::f2 << key::down << key::enter);
  EXPECT_EQ(value("ld-start"), "00:00  ");
  EXPECT_EQ(value("allow-ld"), "Yes");
  EXPECT_FALSE(screen_shows("ld-start  ")) << whole_screen();

  run(two_changes() << key::f2 << "a");
  EXPECT_EQ(value("ld-start"), "00:00  ");
  EXPECT_EQ(value("allow-ld"), "No ");
  EXPECT_TRUE(screen_shows("Nothing has changed since RINGWARD.CFG was read.")) << whole_screen();

  // Closed with Esc, or once all is put back, the bar is as it was, but for
  // the mark that now says whether the values differ from the file.
  run_and_keep(two_changes());
  run(two_changes() << key::f2 << key::esc);
  expect_as_kept();
  run(two_changes() << key::f2 << "A" << "x");
  EXPECT_EQ(text_at(1, 7, 80), rwtest::row_text(kept_screen, 7, 1, 80));
  EXPECT_EQ(text_at(72, 25, 9), std::string(9, ' '));
}

TEST_F(ChangesBoxTest, LeavingWithoutSavingAsksFirstAndLeavesTheFileAlone) {
  const std::string file = cfg_with({{14, "22:00  "}});
  rwtest::write_file("RINGWARD.CFG", file);
  run(two_changes() << key::f2 << "q");
  EXPECT_TRUE(screen_shows("Leave without saving? RINGWARD.CFG stays as it is.")) << whole_screen();
  run(two_changes() << key::f2 << "q" << "n");
  EXPECT_FALSE(status.has_value()) << "No goes back to the list";
  EXPECT_TRUE(screen_shows("allow-ld")) << whole_screen();
  for (const char* yes : {"y", "Y"}) {
    run(two_changes() << key::f2 << "Q" << yes);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 1);
    EXPECT_EQ(saved(), file);
    EXPECT_EQ(out.str(), "");
  }
}

TEST_F(ChangesBoxTest, ALongListScrollsWithTheSelection) {
  // Every setting at its default, over a file where none is: twenty changes.
  rwtest::write_file("RINGWARD.CFG", fixture_bytes("settings/distinct.cfg"));
  Keys keys;
  for (const char* screen_key : {"s", "d", "o", "b"}) {
    keys << screen_key;
    for (int row = 0; row < 6; ++row) keys << key::f4 << key::down;
    keys << key::esc;
  }
  run(Keys{} << keys << key::f2);
  const std::vector<const settings::Setting*> changed = screens::changed_settings(session);
  ASSERT_GT(changed.size(), 11u) << "more than the box shows";
  EXPECT_EQ(text_at(75, 10, 1), " ") << "nothing above\n" << whole_screen();
  EXPECT_EQ(text_at(75, 20, 1), "\x19") << "more below\n" << whole_screen();
  Keys down_all = Keys{} << keys << key::f2;
  for (std::size_t i = 1; i < changed.size(); ++i) down_all << key::down;
  run(down_all);
  EXPECT_EQ(selected_entry().find(changed.back()->name), 0u) << selected_entry();
  EXPECT_EQ(text_at(75, 10, 1), "\x18") << "more above";
  EXPECT_EQ(text_at(75, 20, 1), " ") << "nothing below";
}

}  // namespace
}  // namespace edtest
