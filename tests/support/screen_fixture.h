// Checks a console screen against a hand-written text fixture of the expected
// characters and colours, and small helpers for reading the screen in tests.
//
// Fixture format (UTF-8 text file):
//
//   # A line starting with '#' is a comment; blank lines are skipped.
//   at 17 8            starts a block: screen column and row (from 1) of the
//                      block's top-left cell. A file may hold several blocks.
//   chars              the block's characters, one line per screen row,
//   "╒══╕"             written between double quotes (the outer pair only is
//   "│  │"             taken off, so blanks at either end stay visible and a
//   "╘══╛"             quote inside the row is an ordinary character).
//   colours            optional: the same shape again, one letter per cell,
//   "YYYY"             each letter defined in the legend; '?' means the
//   "YBBY"             colours of that cell are not checked. Without this
//   "YYYY"             section only the characters are checked.
//   legend             the letters of all colour grids in the file:
//   Y = 14/1           foreground 14 on background 1
//   B = 15/1
//
// Characters are ASCII or these glyphs, standing for code-page-437 bytes:
//   ═ 205  ╒ 213  ╕ 184  │ 179  ╘ 212  ╛ 190  ■ 254  ░ 176  ← 27  → 26
// Fixtures are written by hand from the rules the screen must follow, never
// produced by the code under test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/devices.h"

namespace rwtest {

// "" when every cell of every block matches; otherwise a description of the
// first differences (and of any fault in the fixture file itself).
std::string compare_screen(const con::Screen& screen, const std::string& fixture_path);

// The same as a check: EXPECT_TRUE(rwtest::screen_matches(screen, path))
// fails with that description.
::testing::AssertionResult screen_matches(const con::Screen& screen, const std::string& fixture_path);

// The code-page-437 bytes of `len` cells of screen row `row` from column
// `col` (screen coordinates from 1), cut at the screen's edge.
std::string row_text(const con::Screen& screen, int row, int col, int len);

// Glyph text (as in a fixture) to code-page-437 bytes; throws
// std::invalid_argument for a glyph outside the table above.
std::string cp437(std::string_view utf8);

// Code-page-437 bytes to readable UTF-8; bytes outside the table show as \xNN.
std::string glyphs(std::string_view bytes);

}  // namespace rwtest
