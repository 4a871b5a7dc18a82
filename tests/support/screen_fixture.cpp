/*
 * Reads a hand-written fixture file and compares each of its blocks with a con::Screen, cell by
 * cell. parse turns the text into blocks of character rows and colour-letter rows, plus one legend
 * shared by the whole file. compare_screen checks each block's shape before comparing its rows,
 * and any fault in the fixture becomes the returned message. Differences collect in a Report,
 * which counts every differing cell but writes out only the first few. cp437 and glyphs convert
 * between the fixture's glyph text and the screen's code-page-437 bytes, and both accept only the
 * bytes in fixture_glyphs.
 */
#include "support/screen_fixture.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "text/cp437.h"
#include "text/utf8.h"

namespace rwtest {

namespace {

// The code-page-437 bytes a fixture may write as glyphs (see the header).
constexpr unsigned char fixture_glyphs[] = {205, 213, 184, 179, 212, 190, 254, 176, 27, 26};

// This takes an int so that the -1 cp437 uses for "no mapping" is simply not found.
bool fixture_glyph(int byte) {
  return std::find(std::begin(fixture_glyphs), std::end(fixture_glyphs), byte) != std::end(fixture_glyphs);
}

struct Colour {
  int fg, bg;
};

struct Block {
  // Column and row count from 1, as given on the "at" line.
  int col = 0, row = 0;
  std::vector<std::string> chars;    // code-page-437 bytes
  std::vector<std::string> colours;  // legend letters
  int line = 0;                      // where the block starts in the file
};

struct Fixture {
  std::vector<Block> blocks;
  std::map<char, Colour> legend;
};

// Spaces, tabs and '\r' are stripped, so CRLF files and indented lines read the same, and an
// all-blank line becomes "" and is skipped.
std::string trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  std::size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

[[noreturn]] void fault(int line, const std::string& what) {
  throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

std::string quoted(const std::string& s, int line) {
  // Only the outer pair of quotes is taken off, so "a"b" yields a"b.
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') fault(line, "a row must stand between double quotes");
  return s.substr(1, s.size() - 2);
}

Colour parse_legend(const std::string& s, char& letter, int line) {
  Colour c{};
  char eq = 0, slash = 0;
  std::istringstream in(s);
  // The >> extraction skips whitespace, so "Y = 14/1" and "Y=14/1" both read as letter 'Y', '=',
  // 14, '/', 1. Text after the background number is not checked.
  if (!(in >> letter >> eq >> c.fg >> slash >> c.bg) || eq != '=' || slash != '/') {
    fault(line, "a legend line reads like \"Y = 14/1\"");
  }
  // '?' is refused because compare_row treats it as "unchecked" before it ever looks in the
  // legend.
  if (letter == '?') fault(line, "'?' is kept for unchecked cells");
  return c;
}

Fixture parse(std::istream& in) {
  Fixture fx;
  // section records which kind of line may come next. An "at" line resets it to none, so the rows
  // of a new block need their own "chars" header.
  enum { none, chars, colours, legend } section = none;
  std::string raw;
  for (int line = 1; std::getline(in, raw); ++line) {
    std::string s = trim(raw);
    if (s.empty() || s[0] == '#') continue;
    // An rfind at position 0 is a prefix test.
    if (s.rfind("at ", 0) == 0) {
      Block b;
      b.line = line;
      std::istringstream pos(s.substr(3));
      if (!(pos >> b.col >> b.row)) fault(line, "\"at\" needs a column and a row");
      fx.blocks.push_back(b);
      section = none;
    } else if (s == "chars" || s == "colours") {
      if (fx.blocks.empty()) fault(line, "\"" + s + "\" before any \"at\"");
      // Rows in "chars" and "colours" always go to the most recent block.
      section = s == "chars" ? chars : colours;
    } else if (s == "legend") {
      // The legend may come anywhere, even before the first "at", because colours are looked up
      // only after the whole file is parsed. A repeated letter overwrites the earlier one.
      section = legend;
    } else if (section == chars) {
      try {
        fx.blocks.back().chars.push_back(cp437(quoted(s, line)));
      } catch (const std::invalid_argument& e) {
        // cp437's invalid_argument is rethrown as a fault, so the message carries the line number.
        fault(line, e.what());
      }
    } else if (section == colours) {
      fx.blocks.back().colours.push_back(quoted(s, line));
    } else if (section == legend) {
      char letter = 0;
      Colour c = parse_legend(s, letter, line);
      fx.legend[letter] = c;
    } else {
      // Any other line is an error, including a quoted row that comes before any section header.
      fault(line, "unexpected \"" + s + "\"");
    }
  }
  return fx;
}

// This check must run before compare_row, which indexes screen.cells without bounds checks of its
// own.
void check_shape(const Block& b) {
  if (b.chars.empty()) fault(b.line, "block without chars");
  if (!b.colours.empty() && b.colours.size() != b.chars.size()) fault(b.line, "colours and chars differ in rows");
  for (std::size_t r = 0; r < b.chars.size(); ++r) {
    // For example, "at 80 2" with "AB" gives last_col = 80 + 2 - 1 = 81, which passes
    // con::screen_cols on an 80-column screen.
    int last_col = b.col + static_cast<int>(b.chars[r].size()) - 1;
    int row = b.row + static_cast<int>(r);
    if (b.col < 1 || row < 1 || row > con::screen_rows || last_col > con::screen_cols) {
      fault(b.line, "block runs off the screen at row " + std::to_string(row));
    }
    if (!b.colours.empty() && b.colours[r].size() != b.chars[r].size()) {
      fault(b.line, "colours and chars differ in width on row " + std::to_string(row));
    }
  }
}

std::string colour_name(Colour c) { return std::to_string(c.fg) + "/" + std::to_string(c.bg); }

// The legend letter of a cell's colours, or '*' when the legend has none.
char letter_of(const con::Cell& cell, const std::map<char, Colour>& legend) {
  // When two letters share the same colours, the first in the map's character order wins.
  for (const auto& [letter, c] : legend) {
    if (c.fg == cell.fg && c.bg == cell.bg) return letter;
  }
  return '*';
}

// cells_ and rows_ count every call, but only the first max_cells cells and max_rows row pairs are
// written, so a badly wrong screen still gives a short message with the true total.
class Report {
 public:
  void cell(int col, int row, const std::string& want, const std::string& got) {
    if (++cells_ <= max_cells) out_ << "  row " << row << " col " << col << ": expected " << want << ", found " << got << "\n";
  }
  void row(int row, const std::string& label, const std::string& want, const std::string& got) {
    if (++rows_ > max_rows) return;
    out_ << "  row " << row << " " << label << " expected \"" << want << "\"\n";
    out_ << "  row " << row << " " << label << "    found \"" << got << "\"\n";
  }
  std::string text() const {
    // row() is only called after some cell has differed, so a zero cell count means nothing was
    // written.
    if (cells_ == 0) return "";
    std::string s = std::to_string(cells_) + " cell(s) differ:\n" + out_.str();
    if (cells_ > max_cells) s += "  ...\n";
    return s;
  }

 private:
  static constexpr int max_cells = 8, max_rows = 6;
  std::ostringstream out_;
  int cells_ = 0, rows_ = 0;
};

std::string describe(unsigned char ch, Colour c) {
  // The result reads like 'C' 14/4, matching the messages the tests look for.
  return "'" + glyphs(std::string(1, static_cast<char>(ch))) + "' " + colour_name(c);
}

// The expected colour starts as the cell's own colour, so a '?' cell, or a block with no colours
// section, always matches on colour.
void compare_row(const con::Screen& screen, const Block& b, std::size_t r, const Fixture& fx, Report& report) {
  const std::string& want = b.chars[r];
  int row = b.row + static_cast<int>(r);
  std::string letters_found;
  bool chars_differ = false, colours_differ = false;
  for (std::size_t i = 0; i < want.size(); ++i) {
    int col = b.col + static_cast<int>(i);
    // Fixture coordinates count from 1, and check_shape has already kept them inside the screen.
    const con::Cell& cell = screen.cells[row - 1][col - 1];
    char letter = b.colours.empty() ? '?' : b.colours[r][i];
    Colour wc{cell.fg, cell.bg};
    if (letter != '?') {
      auto it = fx.legend.find(letter);
      // A letter missing from the legend throws in the middle of the comparison, and
      // compare_screen reports it as a fixture fault.
      if (it == fx.legend.end()) fault(b.line, std::string("colour letter '") + letter + "' is not in the legend");
      wc = it->second;
    }
    bool ch_ok = cell.ch == static_cast<unsigned char>(want[i]);
    bool col_ok = wc.fg == cell.fg && wc.bg == cell.bg;
    // A '?' cell is echoed as '?' in the found row, so it lines up with the expected row.
    letters_found += letter == '?' ? '?' : letter_of(cell, fx.legend);
    chars_differ |= !ch_ok;
    colours_differ |= !col_ok;
    if (!ch_ok || !col_ok) {
      report.cell(col, row, describe(static_cast<unsigned char>(want[i]), wc), describe(cell.ch, Colour{cell.fg, cell.bg}));
    }
  }
  int len = static_cast<int>(want.size());
  if (chars_differ) report.row(row, "chars  ", glyphs(want), glyphs(row_text(screen, row, b.col, len)));
  // b.colours[r] is only reached when colours differ, which needs a letter other than '?', so the
  // colours section exists here.
  if (colours_differ) report.row(row, "colours", b.colours[r], letters_found);
}

}  // namespace

std::string cp437(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t from = i;
    // decode_utf8 moves i past the character it reads, and the substr in the error message uses
    // that span.
    const std::optional<char32_t> c = text::decode_utf8(utf8, i);
    if (c && *c < 0x80) {
      out += static_cast<char>(*c);
      continue;
    }
    // A sequence that cannot be decoded gets -1, which fixture_glyph rejects. So "é" is refused
    // even if code page 437 has a byte for it, because that byte is not in the table.
    const int byte = c ? text::unicode_to_cp437(*c) : -1;
    if (!fixture_glyph(byte)) {
      throw std::invalid_argument("no code-page-437 byte for \"" + std::string(utf8.substr(from, i - from)) + "\"");
    }
    out += static_cast<char>(byte);
  }
  return out;
}

std::string glyphs(std::string_view bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    // Printable ASCII is copied as is. Bytes 27 and 26 are below 0x20 but are in the table, so
    // they show as arrows rather than \x1B and \x1A.
    if (b >= 0x20 && b < 0x7F) {
      out += static_cast<char>(b);
    } else if (fixture_glyph(b)) {
      text::append_utf8(out, text::cp437_to_unicode[b]);
    } else {
      // The buffer holds the five characters of "\xFF" plus the terminating NUL.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  return out;
}

std::string row_text(const con::Screen& screen, int row, int col, int len) {
  std::string out;
  if (row < 1 || row > con::screen_rows) return out;
  // Columns past con::screen_cols end the loop and columns below 1 are skipped. So on an 80-column
  // screen, col 78 with len 10 yields only columns 78 to 80.
  for (int c = col; c < col + len && c <= con::screen_cols; ++c) {
    if (c >= 1) out += static_cast<char>(screen.cells[row - 1][c - 1].ch);
  }
  return out;
}

std::string compare_screen(const con::Screen& screen, const std::string& fixture_path) {
  std::ifstream in(fixture_path);
  // A missing file and a file with no blocks are reported before any comparison is made.
  if (!in) return "fixture " + fixture_path + ": cannot be opened";
  Report report;
  try {
    Fixture fx = parse(in);
    if (fx.blocks.empty()) return "fixture " + fixture_path + ": no blocks";
    // Blocks are checked in file order. A shape fault in a later block returns only that fault,
    // and the differences already found are dropped.
    for (const Block& b : fx.blocks) {
      check_shape(b);
      for (std::size_t r = 0; r < b.chars.size(); ++r) compare_row(screen, b, r, fx, report);
    }
  } catch (const std::exception& e) {
    return "fixture " + fixture_path + ": " + e.what();
  }
  std::string diff = report.text();
  return diff.empty() ? "" : "screen differs from " + fixture_path + ":\n" + diff;
}

::testing::AssertionResult screen_matches(const con::Screen& screen, const std::string& fixture_path) {
  std::string diff = compare_screen(screen, fixture_path);
  // An empty string means a match; otherwise the description becomes the failure message.
  if (diff.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << diff;
}

}  // namespace rwtest
