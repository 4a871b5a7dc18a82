// The screen-fixture checker the screen tests rely on: it must find every
// kind of difference and refuse a broken fixture rather than pass it.
#include <string>

#include "console/console_env.h"
#include "support/temp_dir.h"

namespace {

// Only row 2, columns 3 and 4, are drawn in 14 on 4. The legend's k = 7/0 relies on every other
// cell keeping ConsoleTest's starting colours.
class ScreenFixtureTest : public ConsoleTest {
 protected:
  // A yellow-on-red "AB" at column 3 of row 2; the rest light grey on black.
  void SetUp() override {
    ConsoleTest::SetUp();
    con::gotoxy(3, 2);
    con::textcolor(14);
    con::textbackground(4);
    con::cprintf("%s", "AB");
  }

  // dir is built along with the fixture object, before SetUp runs, so this relative path lands in
  // the scratch folder that is the current directory.
  std::string check(const std::string& text) {
    rwtest::write_file("f.screen", text);
    return rwtest::compare_screen(con::console.screen, "f.screen");
  }

  rwtest::TempDir dir;
};

// R matches the drawn "AB" and k matches the untouched cells.
const char* const legend = "legend\nR = 14/4\nk = 7/0\n";

TEST_F(ScreenFixtureTest, MatchingFixturesPass) {
  // The fourth fixture checks two corners in one file, including the last two columns of the
  // bottom row (79 and 80 of row 25).
  const std::string fixtures[] = {
      std::string("at 2 2\nchars\n\" AB \"\ncolours\n\"kRRk\"\n") + legend,
      "# only the characters\nat 3 2\nchars\n\"AB\"\n",
      std::string("at 3 2\nchars\n\"AB\"\ncolours\n\"??\"\n") + legend,
      std::string("at 1 1\nchars\n\"  \"\nat 79 25\nchars\n\"  \"\ncolours\n\"kk\"\n") + legend,
  };
  for (const std::string& f : fixtures) {
    SCOPED_TRACE(f);
    EXPECT_EQ(check(f), "");
  }
}

TEST_F(ScreenFixtureTest, DifferencesAreNamedByCell) {
  struct Case {
    std::string fixture;
    std::string mentions;
  };
  // In the last case a third cell at column 5 lies past "AB" and keeps 7/0. A file that matches in
  // one block is still reported for a difference in another.
  const Case cases[] = {
      {std::string("at 3 2\nchars\n\"AC\"\ncolours\n\"RR\"\n") + legend, "row 2 col 4: expected 'C' 14/4, found 'B' 14/4"},
      {std::string("at 3 2\nchars\n\"AB\"\ncolours\n\"Rk\"\n") + legend, "row 2 col 4: expected 'B' 7/0, found 'B' 14/4"},
      {"at 3 2\nchars\n\"A═\"\n", "row 2 col 4: expected '═'"},
      {std::string("at 1 1\nchars\n\"  \"\nat 3 2\nchars\n\"AB \"\ncolours\n\"RRR\"\n") + legend,
       "row 2 col 5: expected ' ' 14/4, found ' ' 7/0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    std::string diff = check(c.fixture);
    EXPECT_NE(diff.find(c.mentions), std::string::npos) << diff;
  }
}

TEST_F(ScreenFixtureTest, BrokenFixturesFail) {
  struct Case {
    std::string fixture;
    std::string mentions;
  };
  // Each case expects part of a fault message. "at 80 2" needs column 81, "at 3 25" with two rows
  // reaches row 26, and '╔' is not in the glyph table.
  const Case cases[] = {
      {"", "no blocks"},
      {"at 3 2\nchars\n\"AB\"\ncolours\n\"RX\"\nlegend\nR = 14/4\n", "'X' is not in the legend"},
      {"at 3 2\nchars\nAB\n", "double quotes"},
      {"at 80 2\nchars\n\"AB\"\n", "runs off the screen"},
      {"at 3 25\nchars\n\"AB\"\n\"AB\"\n", "runs off the screen"},
      {"at 3 2\nchars\n\"AB\"\ncolours\n\"R\"\nlegend\nR = 14/4\n", "differ in width"},
      {"at 3 2\nchars\n\"AB\"\n\"AB\"\ncolours\n\"RR\"\nlegend\nR = 14/4\n", "differ in rows"},
      {"at 3 2\nchars\n\"A╔\"\n", "no code-page-437 byte"},
      {"chars\n\"AB\"\n", "before any \"at\""},
      {"at 3 2\nchars\n\"AB\"\nlegend\nR 14 4\n", "legend line"},
      {"at 3\nchars\n\"AB\"\n", "needs a column and a row"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    std::string diff = check(c.fixture);
    EXPECT_NE(diff.find(c.mentions), std::string::npos) << diff;
  }
  // A path that does not exist must yield a message, never a pass.
  EXPECT_NE(rwtest::compare_screen(con::console.screen, "missing.screen").find("cannot be opened"), std::string::npos);
}

TEST_F(ScreenFixtureTest, GlyphsStandForTheirCodePageBytes) {
  // Every table glyph except the two arrows makes the round trip, mixed with ASCII.
  EXPECT_EQ(rwtest::cp437("═╒╕│╘╛■░ A|"), "\xCD\xD5\xB8\xB3\xD4\xBE\xFE\xB0 A|");
  EXPECT_EQ(rwtest::glyphs("\xCD\xD5\xB8\xB3\xD4\xBE\xFE\xB0 A|"), "═╒╕│╘╛■░ A|");
  // Bytes outside the table, printable or not, show as \xNN in upper-case hex.
  EXPECT_EQ(rwtest::glyphs(std::string("\0\x07\xFF", 3)), "\\x00\\x07\\xFF");
  EXPECT_THROW(rwtest::cp437("é"), std::invalid_argument);
}

TEST_F(ScreenFixtureTest, RowTextIsCutAtTheScreenEdge) {
  EXPECT_EQ(rwtest::row_text(con::console.screen, 2, 2, 4), " AB ");
  // The request runs past the edge, so only columns 78 to 80 come back.
  EXPECT_EQ(rwtest::row_text(con::console.screen, 2, 78, 10), "   ");
  // A row below the screen gives an empty string rather than reading out of range.
  EXPECT_EQ(rwtest::row_text(con::console.screen, 26, 1, 3), "");
}

}  // namespace
