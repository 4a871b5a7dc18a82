// The flag-mask editor on the Security screen.
#include "screens/editor_test.h"

namespace edtest {
namespace {

using FlagMask = EditorTest;

// Eight square bytes, one for each mask position. Space steps each one from square to 1, 0, T and
// back to square.
const std::string none8(8, '\xFE');

// Opens the editor on Flag A (row 3, screen row 11).
Keys open_flag_a() { return Keys{} << "s" << key::down << key::down << key::enter; }

struct MaskCase {
  const char* name;
  std::string start;  // Flag A in the file
  Keys edit;          // keys given to the editor
  std::string result;
};
// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }


class MaskEdits : public EditorTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskEdits, Result) {
  const MaskCase& c = GetParam();
  rwtest::write_file("RINGWARD.CFG", cfg_with({{8, c.start}}));
  // The editor opens on Flag A's first position, so the keys of edit start there.
  run(open_flag_a() << c.edit.codes());
  EXPECT_EQ(value("flag-a"), c.result);
  EXPECT_EQ(open_box(), security) << "the screen goes on after the editor";
}

// The ten-character form is eight squares and then two blanks, and the editor leaves the blanks as
// they are.
const std::string dflt = none8 + "  ";

// CapitalMAndK traces M and K. M moves to position 2 and Space sets it to 1. K moves back to
// position 1, where two Spaces step it from square to 1 to 0, giving 01. Space leaves a character
// outside the cycle as it is, such as the blank in OtherCharacterStays. Typed characters set the
// position, with - standing for the square. On the short mask 1T, positions past the second change
// nothing.
const MaskCase mask_cases[] = {
    {"SpaceOnce", dflt, Keys{} << key::space << key::enter, "1" + none8.substr(1) + "  "},
    {"SpaceTwice", dflt, Keys{} << key::space << key::space << key::enter, "0" + none8.substr(1) + "  "},
    {"SpaceThrice", dflt, Keys{} << key::space << key::space << key::space << key::enter, "T" + none8.substr(1) + "  "},
    {"SpaceFourTimesComesBack", dflt, Keys{} << key::space << key::space << key::space << key::space << key::enter, dflt},
    {"RightMovesOn", dflt, Keys{} << key::right << key::right << key::space << key::enter, none8.substr(0, 2) + "1" + none8.substr(3) + "  "},
    {"LeftOnFirstStays", dflt, Keys{} << key::left << key::left << key::space << key::enter, "1" + none8.substr(1) + "  "},
    {"LeftMovesBack", dflt, Keys{} << key::right << key::right << key::left << key::space << key::enter, none8.substr(0, 1) + "1" + none8.substr(2) + "  "},
    {"CapitalMAndK", dflt, Keys{} << "M" << key::space << "K" << key::space << key::space << key::enter, "01" + none8.substr(2) + "  "},
    {"EighthPosition", dflt, Keys{} << key::right << key::right << key::right << key::right << key::right << key::right << key::right << key::space << key::enter, none8.substr(0, 7) + "1  "},
    {"OtherCharacterStays", "1 0T" + none8.substr(4), Keys{} << key::right << key::space << key::right << key::space << key::enter, "1 TT" + none8.substr(4)},
    {"OtherKeysIgnored", dflt, Keys{} << "x2#" << key::up << key::enter, dflt},
    // Typed characters set the position and move on, as Space steps.
    {"TypedCharactersSetAndMoveRight", "11111111  ", Keys{} << "0T-" << "\xFE" << "1" << key::enter, "0T\xFE\xFE" "1111  "},
    {"LowerCaseT", dflt, Keys{} << key::right << "t" << key::enter, "\xFET" + none8.substr(2) + "  "},
    {"TypedThenSpaceStepsTheNext", dflt, Keys{} << "0" << key::space << key::enter, "01" + none8.substr(2) + "  "},
    {"TypedAfterLeft", "11111111  ", Keys{} << "00" << key::left << "T" << key::enter, "0T111111  "},
    {"ShortMaskTypedWithin", "1T", Keys{} << "0" << key::enter, "0T"},
    {"ShortMaskTypedPastItsEnd", "1T", Keys{} << key::right << key::right << "0" << key::enter, "1T"},
    // Esc puts back the mask this opening of the editor started from.
    {"EscPutsBackTheMask", "10T1\xFE\xFE\xFE\xFE  ", Keys{} << key::space << "0" << key::space << key::esc, "10T1\xFE\xFE\xFE\xFE  "},
    {"EscInASecondOpeningKeepsTheFirst", dflt, Keys{} << "1" << key::enter << key::enter << "0" << key::esc, "1" + none8.substr(1) + "  "},
    {"TrailingBlanksUntouched", "10T1      ", Keys{} << key::space << key::enter, "00T1      "},
    {"ShortMaskPastItsEnd", "1T", Keys{} << key::right << key::right << key::space << key::enter, "1T"},
    {"ShortMaskWithin", "1T", Keys{} << key::right << key::space << key::enter, "1\xFE"},
};

INSTANTIATE_TEST_SUITE_P(FlagMask, MaskEdits, ::testing::ValuesIn(mask_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlagMask, EditorShowsTheMaskYellowOnRedWithTheCursor) {
  // Space sets position 1 to 1 and Right moves on, so the cursor stands on column 27, one right of
  // the mask's first column 26.
  run(open_flag_a() << key::space << key::right);
  EXPECT_EQ(text_at(26, 11, 8), "1" + none8.substr(1));
  for (int x = 26; x <= 33; ++x) {
    // cells is 0-based, so screen row 11 is cells[10] and column x is x - 1.
    EXPECT_EQ(screen().cells[10][x - 1].fg, 14);
    EXPECT_EQ(screen().cells[10][x - 1].bg, 4);
  }
  EXPECT_TRUE(screen().cursor_visible);
  EXPECT_EQ(screen().cursor_x, 27);
  EXPECT_EQ(screen().cursor_y, 11);
}

struct CursorCase {
  const char* name;
  Keys edit;
  int col;  // the cursor's screen column afterwards
};
void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

class MaskCursor : public EditorTest, public ::testing::WithParamInterface<CursorCase> {};

// The cursor stands on the position that Space would change.
TEST_P(MaskCursor, StandsOnThePosition) {
  run(open_flag_a() << GetParam().edit.codes());
  EXPECT_TRUE(screen().cursor_visible);
  EXPECT_EQ(screen().cursor_x, GetParam().col);
  EXPECT_EQ(screen().cursor_y, 11);
}

// The column is 26 plus the zero-based position. K moves left as Left does, so three Rights then K
// leave column 28, and typed characters move right.
const CursorCase cursor_cases[] = {
    {"Opened", Keys{}, 26},
    {"Right", Keys{} << key::right, 27},
    {"SeventhRight", Keys{} << key::right << key::right << key::right << key::right << key::right << key::right << key::right, 33},
    {"LeftMovesBack", Keys{} << key::right << key::right << key::left, 27},
    {"LeftOnFirstStays", Keys{} << key::left, 26},
    {"CapitalKMovesBack", Keys{} << key::right << key::right << key::right << "K", 28},
    {"SpaceComesBackToThePosition", Keys{} << key::right << key::right << key::space, 28},
    {"OtherKeyStays", Keys{} << key::right << "x", 27},
    {"TypedMovesRight", Keys{} << "1" << "t", 28},
    {"SquareAndItsStandInMoveRight", Keys{} << "\xFE" << "-", 28},
};

INSTANTIATE_TEST_SUITE_P(FlagMask, MaskCursor, ::testing::ValuesIn(cursor_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlagMask, ShortMaskShowsRightJustifiedInTheEditor) {
  rwtest::write_file("RINGWARD.CFG", cfg_with({{8, "1T"}}));
  run(open_flag_a());
  // The two characters take the last two of the eight columns.
  EXPECT_EQ(text_at(26, 11, 8), "      1T");
  EXPECT_EQ(screen().cursor_x, 26) << "positions still count from the first column";
  run(open_flag_a() << key::enter);
  // After Enter the row shows the value from column 26, followed by blanks.
  EXPECT_EQ(text_at(18, 11, 16), "Flag A :1T      ") << "left-justified in its row";
}

// Right past the eighth position ends the editor as Enter does; so does a
// character typed there, which moves right as Right does; and so does Esc,
// with the mask put back.
struct EndCase {
  const char* name;
  Keys last;         // after seven Rights
  std::string mask;  // Flag A on the screen afterwards
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class MaskEnds : public EditorTest, public ::testing::WithParamInterface<EndCase> {};

// Seven Rights reach the eighth position, column 33, and Space sets it to 1 before last ends the
// editor.
TEST_P(MaskEnds, TheRowIsDrawnSelectedAndTheScreenGoesOn) {
  Keys keys = open_flag_a();
  for (int i = 0; i < 7; ++i) keys << key::right;
  keys << key::space << GetParam().last.codes();
  run(keys);
  EXPECT_FALSE(screen().cursor_visible);
  EXPECT_EQ(text_at(18, 11, 16), "Flag A :" + GetParam().mask);
  // cells[10][25] is column 26 on row 11, the value's first cell.
  EXPECT_EQ(screen().cells[10][25].bg, 4) << "the row is drawn selected";
  EXPECT_EQ(screen().cells[10][25].fg, 15);
  // Down moving the Security selection to row 4 shows the editor has closed. The stored value gets
  // its two trailing blanks back.
  run(keys << key::down);
  EXPECT_EQ(session.selections.security_row, 4) << "the next key belongs to the screen";
  EXPECT_EQ(value("flag-a"), GetParam().mask + "  ");
}

// Esc restores the mask this opening started from, eight squares here, undoing the Space on the
// eighth position.
const EndCase end_cases[] = {
    {"RightPastTheEighth", Keys{} << key::right, none8.substr(0, 7) + "1"},
    {"TypedOnTheEighth", Keys{} << "T", none8.substr(0, 7) + "T"},
    {"Esc", Keys{} << key::esc, none8},
};

INSTANTIATE_TEST_SUITE_P(FlagMask, MaskEnds, ::testing::ValuesIn(end_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlagMask, EachMaskHasItsRow) {
  run(Keys{} << "s" << key::up << key::enter << key::space << key::enter << key::up << key::enter << key::right
             << key::space << key::enter << key::esc << "e");
  ASSERT_EQ(status, 0);
  EXPECT_EQ(saved(), cfg_with({{10, none8.substr(0, 1) + "1" + none8.substr(2) + "  "}, {11, "1" + none8.substr(1) + "  "}}));
}

}  // namespace
}  // namespace edtest
