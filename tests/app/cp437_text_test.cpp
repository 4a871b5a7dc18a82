// Values for people and for programs, and command-line text back to bytes.
#include "app/cp437_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string every_byte_but_nul() {
  std::string bytes;
  for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(Cp437Text, JsonEscapesControlsAndQuotesAndKeepsTheRestAsCharacters) {
  EXPECT_EQ(rw::json_string("a\"b\\c"), "\"a\\\"b\\\\c\"");
  EXPECT_EQ(rw::json_string("\t\r\n\x01\x7F"), "\"\\t\\r\\n\\u0001\\u007f\"");
  EXPECT_EQ(rw::json_string("\xFE\xB0 x"), "\"\u25A0\u2591 x\"");
  // No byte but those escaped leaves a character below 0x20 in the text.
  const std::string all = rw::json_string(every_byte_but_nul());
  for (unsigned char c : all) EXPECT_GE(c, 0x20);
}

// What people read in UTF-8 can be typed back: every byte's glyph (the
// pictographs of the controls too) maps back to that byte.
TEST(Cp437Text, GlyphsForPeopleComeBackAsTheSameBytes) {
  std::string bytes = every_byte_but_nul();
  bytes.erase(bytes.find('\n'), 1);  // line ends are kept as they are
  EXPECT_EQ(rw::cp437_from_utf8(rw::for_people(bytes, true)), bytes);
  const std::string ascii = rw::for_people(bytes, false);
  EXPECT_EQ(ascii.size(), bytes.size());
  for (unsigned char c : ascii) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << int(c);
  EXPECT_EQ(rw::for_people("a\nb", false), "a\nb");
}

TEST(Cp437Text, TextThatIsNotUtf8OrNotInCodePage437IsRefused) {
  for (const char* bad : {"\xFE", "\xC0\x80", "\xE2\x82", "\xED\xA0\x80", "\xE2\x82\xAC" /* euro sign */}) {
    EXPECT_FALSE(rw::cp437_from_utf8(bad).has_value()) << bad;
  }
  EXPECT_EQ(rw::cp437_from_utf8("AT\u25A0"), "AT\xFE");
}

}  // namespace
