// Arguments, file names and settings values inside messages: escaped so that
// they cannot drive the terminal, and cut when long.
#include "app/message_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/cp437_text.h"
#include "text/utf8.h"

namespace {

using rw::message_cp437;
using rw::message_text;
using rw::sentence_shown;
using rw::value_shown;

std::string repeated(std::string_view piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// Whether `text` is what a terminal takes as plain characters only: no C0 or
// C1 control, no DEL, well-formed UTF-8 (ASCII alone when not `utf8`).
bool only_characters(const std::string& text, bool utf8) {
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7F) return false;
    if (byte < 0x80) {
      ++at;
      continue;
    }
    if (!utf8) return false;
    const std::optional<char32_t> c = text::decode_utf8(text, at);
    if (!c || *c < 0xA0) return false;
  }
  return true;
}

TEST(MessageText, EscapesControlsAndTheBackslashAsInC) {
  const struct {
    const char* text;
    const char* utf8;   // as shown in a UTF-8 locale
    const char* ascii;  // as shown in any other
  } cases[] = {
      {"AT\x1b[2J", "AT\\e[2J", "AT\\e[2J"},
      {"\a\b\t\n\v\f\r", "\\a\\b\\t\\n\\v\\f\\r", "\\a\\b\\t\\n\\v\\f\\r"},
      {"\x01\x1f\x7f", "\\x01\\x1f\\x7f", "\\x01\\x1f\\x7f"},
      {"a\\e", "a\\\\e", "a\\\\e"},  // a typed backslash is not taken for an escape
      {"n\xc5\x93ud \xe2\x96\xa0", "n\xc5\x93ud \xe2\x96\xa0", "n\\xc5\\x93ud \\xe2\\x96\\xa0"},
      {"\xc2\x9b" "2J", "\\xc2\\x9b2J", "\\xc2\\x9b2J"},  // the C1 control CSI
      {"\xc2\xa0", "\xc2\xa0", "\\xc2\\xa0"},              // the first character after the C1 controls
      {"\x9b\xff\xc3", "\\x9b\\xff\\xc3", "\\x9b\\xff\\xc3"},  // not UTF-8
      {"\xe2\x96" "x", "\\xe2\\x96x", "\\xe2\\x96x"},         // cut short
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(message_text(c.text, true, sentence_shown), c.utf8) << c.text;
    EXPECT_EQ(message_text(c.text, false, sentence_shown), c.ascii) << c.text;
  }
}

// Whatever the bytes, one or two of them, nothing but characters comes out.
TEST(MessageText, NoByteOrPairOfBytesComesOutAsAControl) {
  for (const bool utf8 : {true, false}) {
    for (int first = 0; first < 256; ++first) {
      for (int second = 0; second < 256; ++second) {
        const std::string bytes{static_cast<char>(first), static_cast<char>(second)};
        const std::string shown = message_text(bytes, utf8, sentence_shown);
        ASSERT_TRUE(only_characters(shown, utf8)) << first << " " << second << " utf8 " << utf8;
      }
    }
  }
}

TEST(MessageText, ALongTextIsCutAfterTheCharactersShown) {
  const std::string a80 = repeated("a", value_shown);
  const struct {
    std::string text;
    bool utf8;
    std::size_t shown;
    std::string expected;
  } cases[] = {
      {a80, true, value_shown, a80},
      {a80 + "b", true, value_shown, a80 + "\u2026"},
      {a80 + "b", false, value_shown, a80 + "..."},
      {repeated("9", 100000), false, value_shown, repeated("9", value_shown) + "..."},
      // Characters are counted, not bytes, and an escape is never split.
      {repeated("\xc3\xa9", 81), true, value_shown, repeated("\xc3\xa9", 80) + "\u2026"},
      {repeated("a", 79) + "\x1b\x1b", true, value_shown, repeated("a", 79) + "\\e\u2026"},
      {"abcdef", false, 3, "abc..."},
      {repeated("x", 5000), true, sentence_shown, repeated("x", 5000)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(message_text(c.text, c.utf8, c.shown), c.expected) << c.text.substr(0, 10) << " " << c.shown;
  }
  EXPECT_EQ(message_cp437(repeated("\xfe", 81), true, value_shown), repeated("\u25a0", 80) + "\u2026");
  EXPECT_EQ(message_cp437(repeated("\xfe", 81), false, value_shown), repeated("#", 80) + "...");
}

// Text from the settings file: the controls escaped as in an argument, the
// other bytes as get and show print them.
TEST(MessageText, SettingsFileTextShowsItsControlsEscapedAndTheRestAsGlyphs) {
  EXPECT_EQ(message_cp437("Y\x1bs\\\x01\x7f", true, sentence_shown), "Y\\es\\\\\\x01\\x7f");
  EXPECT_EQ(message_cp437("\"\xfe\xfe\" is not eight of \xfe 1 0 T", true, sentence_shown),
            "\"\u25a0\u25a0\" is not eight of \u25a0 1 0 T");
  EXPECT_EQ(message_cp437("\"\xfe\x82\" is", false, sentence_shown), "\"#e\" is");
  for (const bool utf8 : {true, false}) {
    std::string every_byte;
    for (int b = 0; b < 256; ++b) every_byte += static_cast<char>(b);
    EXPECT_TRUE(only_characters(message_cp437(every_byte, utf8, sentence_shown), utf8)) << utf8;
  }
}

}  // namespace
