// The help line on row 25, checked against the settings table: every row of
// every screen shows its own setting's words, default and allowed values.
#include "screens/help_line.h"

#include <string>

#include "screens/editor_test.h"
#include "settings/catalog.h"

namespace edtest {
namespace {

using settings::Kind;
using settings::Setting;

class HelpLineTest : public EditorTest {
 protected:
  std::string help() const { return text_at(1, 25, 80); }
  std::string help_text() const { return help().substr(1, screens::help_text_width); }
  std::string mark() const { return text_at(72, 25, 9); }

  // The setting of the selected row (white on red in the open box), found
  // by its label in the table.
  const Setting* selected_setting() const {
    for (int row = 9; row <= 15; ++row) {
      for (int col = 18; col <= 51; ++col) {
        const con::Cell& cell = screen().cells[row - 1][col - 1];
        if (cell.bg != 4 || screen().cells[row - 1][col - 2].bg == 4) continue;
        const std::string text = text_at(col, row, 14);
        const std::string label(settings::trim_right(text.substr(0, text.find(':'))));
        for (const Setting& s : settings::table) {
          if (!s.label.empty() && s.label == label) return &s;
        }
      }
    }
    return nullptr;
  }
};

std::string trimmed_default(const Setting& s) { return std::string(settings::trim_right(s.default_value)); }

// Each screen is walked down until the selection wraps round to its first row.
TEST_F(HelpLineTest, EveryRowShowsItsSettingFromTheTable) {
  int rows_seen = 0;
  for (const char* screen_key : {"s", "d", "o", "b"}) {
    const Setting* first = nullptr;
    for (int down = 0;; ++down) {
      Keys keys = Keys{} << screen_key;
      for (int i = 0; i < down; ++i) keys << key::down;
      run(keys);
      const Setting* s = selected_setting();
      ASSERT_NE(s, nullptr) << screen_key << " row " << down;
      if (s == first) break;
      if (!first) first = s;
      SCOPED_TRACE(std::string(s->name));
      const std::string h = help_text();
      EXPECT_NE(h.find(std::string(s->plain) + ": "), std::string::npos) << h;
      EXPECT_NE(h.find("default " + trimmed_default(*s)), std::string::npos) << h;
      EXPECT_NE(h.find(settings::takes_text(*s)), std::string::npos) << h;
      for (const settings::Word& w : s->words) EXPECT_NE(h.find(std::string(w.word)), std::string::npos) << h;
      EXPECT_EQ(h.find("Enter: "), 0u) << "what Enter does comes first: " << h;
      EXPECT_EQ(screen().cells[24][1].fg, 15) << "white on light grey like the rows";
      EXPECT_EQ(screen().cells[24][1].bg, 7);
      ++rows_seen;
    }
  }
  int settings_count = 0;
  for (const Setting& s : settings::table) settings_count += s.kind != Kind::carried;
  EXPECT_EQ(rows_seen, settings_count) << "every setting has its row";
}

TEST_F(HelpLineTest, EverySettingsHelpFitsItsWidth) {
  for (const Setting& s : settings::table) {
    if (s.kind == Kind::carried) continue;
    const std::size_t width = screens::help_text_width;
    EXPECT_LE(screens::row_help(s, s.default_value, false).size(), width) << s.name;
    // A word the editor does not write, before Enter and after it (only
    // words are mended).
    EXPECT_LE(screens::row_help(s, "?", false).size(), width) << s.name;
    EXPECT_LE(screens::row_help(s, "?", s.kind == Kind::words).size(), width) << s.name;
    // A word in another case, named with the word it was recognised as.
    for (const settings::Word& w : s.words) {
      std::string other(w.word);
      for (char& c : other) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) c = static_cast<char>(c ^ 0x20);
      }
      const std::string h = screens::row_help(s, other, false);
      EXPECT_NE(h.find("recognised as"), std::string::npos) << h;
      EXPECT_LE(h.size(), width) << h;
    }
    if (s.width > 0) {
      EXPECT_LE(screens::typing_help(s).size(), static_cast<std::size_t>(screens::help_text_width)) << s.name;
    }
  }
  EXPECT_LE(screens::mask_help().size(), static_cast<std::size_t>(screens::help_text_width));
}

TEST_F(HelpLineTest, TypingSaysHowManyCharactersFit) {
  const struct {
    Keys keys;
    const char* name;
  } typed[] = {{Keys{} << "s" << key::enter, "max-sec"},
               {Keys{} << "d" << key::up << key::enter, "ld-end"},
               {Keys{} << "o" << key::enter, "modem-init"},
               {Keys{} << "o" << key::up << key::enter, "dial-attempts"},
               {Keys{} << "b" << key::up << key::up << key::enter, "message-brd"}};
  for (const auto& t : typed) {
    SCOPED_TRACE(t.name);
    run(t.keys);
    EXPECT_NE(help_text().find(std::to_string(settings::find(t.name)->width) + " characters fit"), std::string::npos)
        << help();
    EXPECT_NE(help_text().find("Esc: cancel"), std::string::npos) << help();
    EXPECT_NE(help_text().find("Backspace: erase"), std::string::npos) << help();
    EXPECT_EQ(help_text().find("Enter"), 0u) << "Enter stays where the row's help had it: " << help();
  }
}

// The help line goes out as the cells that changed: moving between rows of
// one kind leaves what Enter does in place, and labels that end alike (or,
// too long to be moved, start alike) end (start) at the same column.
TEST_F(HelpLineTest, NeighboursOfOneKindKeepTheirSharedPartsInPlace) {
  const struct {
    const char* a;
    const char* b;
    std::string_view shared;  // a part both labels hold, at the same column in both lines
  } pairs[] = {{"max-sec", "ver-sec", " security level: up to 5 digits; default "},
               {"flag-a", "flag-b", "Enter: edit"},
               {"ld-start", "ld-end", " of long distance: a time HH:MM; default 00:00"},
               {"dial-prefix", "dial-suffix", "Dial "},
               {"logoff-fail", "allow-dupes", ": Yes or No; default Yes"}};
  for (const auto& p : pairs) {
    const Setting& sa = *settings::find(p.a);
    const Setting& sb = *settings::find(p.b);
    const std::string a = screens::row_help(sa, sa.default_value, false);
    const std::string b = screens::row_help(sb, sb.default_value, false);
    EXPECT_NE(a.find(p.shared), std::string::npos) << a;
    EXPECT_EQ(a.find(p.shared), b.find(p.shared)) << a << "\n" << b;
  }
}

TEST_F(HelpLineTest, TheFlagMaskEditorNamesItsCharactersAndKeys) {
  run(Keys{} << "s" << key::down << key::down << key::enter);
  EXPECT_EQ(help_text().find("Enter: done  Esc: undo"), 0u) << help();
  for (const settings::MaskCharacter& m : settings::mask_characters) {
    EXPECT_NE(help_text().find(std::string(1, m.ch)), std::string::npos) << help();
    EXPECT_NE(help_text().find(" " + std::string(m.meaning)), std::string::npos) << help();
  }
  for (const char* named : {"\xFE/- No Change", "type/Space", "Esc: undo", "Enter: done"}) {
    EXPECT_NE(help_text().find(named), std::string::npos) << named << " in " << help();
  }
}

TEST_F(HelpLineTest, TheMarkShowsWhileTheValuesDifferFromTheFile) {
  run(Keys{} << "d");
  EXPECT_EQ(mark(), std::string(9, ' '));
  run(Keys{} << "d" << key::enter);
  EXPECT_EQ(mark(), std::string(screens::unsaved_mark));
  EXPECT_EQ(screen().cells[24][72].fg, 15);
  EXPECT_EQ(screen().cells[24][72].bg, 4);
  run(Keys{} << "d" << key::enter << key::enter);
  EXPECT_EQ(mark(), std::string(9, ' ')) << "No, Yes, No again: as in the file";
}

TEST_F(HelpLineTest, AWordNotRecognisedIsSaidAndEnterPutsTheDefaultBack) {
  rwtest::write_file("RINGWARD.CFG", cfg_with({{12, "maybe"}}));
  const Setting& s = *settings::find("allow-ld");
  run(Keys{} << "d");
  EXPECT_EQ(help_text().find(std::string(s.plain) + ": not recognised; Enter puts back the default " +
                             trimmed_default(s)),
            0u)
      << help();
  run(Keys{} << "d" << key::enter);
  EXPECT_EQ(value("allow-ld"), s.default_value);
  EXPECT_NE(help_text().find("not recognised; the default " + trimmed_default(s) + " was put back"),
            std::string::npos)
      << help();
  run(Keys{} << "d" << key::enter << key::down);
  EXPECT_EQ(settings::trim_right(help_text()), screens::row_help(*settings::find("verify-only"), value("verify-only"), false)) << "the note goes";
  EXPECT_EQ(help_text().find("not recognised"), std::string::npos) << help();
}

// A word in another case counts as the word: the help line says which, and
// Enter steps on from it.
TEST_F(HelpLineTest, AWordInAnotherCaseIsSaidToBeRecognised) {
  const struct {
    int line;
    const char* written;
    Keys open;
    const char* said;
  } cases[] = {
      {12, "yes", Keys{} << "d", "Allow long distance: yes recognised as Yes. Enter: next"},
      {22, "FRANCAIS", Keys{} << "b" << key::up << key::up << key::up, "Language: FRANCAIS recognised as Francais. Enter: next"},
      {21, "users.bbs", Keys{} << "b" << key::up, "Duplicate check: users.bbs recognised as USERS.BBS. Enter: next"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    rwtest::write_file("RINGWARD.CFG", cfg_with({{c.line, c.written}}));
    run(c.open);
    EXPECT_EQ(help_text().find(c.said), 0u) << help();
    run(Keys(c.open) << key::enter);
    EXPECT_EQ(help_text().find("recognised"), std::string::npos) << "the word written now is the editor's: " << help();
  }
}

}  // namespace
}  // namespace edtest
