// The glyphs a code-page-437 byte is shown as, per glyph set.
#include "text/glyphs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "text/cp437.h"
#include "text/utf8.h"

namespace {

using text::GlyphSet;

// One expected result: a byte, a glyph set, and the exact bytes text::glyph must return for it.
struct GlyphCase {
  unsigned char ch;
  GlyphSet set;
  std::string bytes;
};

TEST(Glyphs, PerGlyphSet) {
  // The same byte maps differently per set. 0xC9 is U+2554 in utf8, itself in cp437, and "+" in
  // ascii. Control bytes such as 0x1B and 0x07 become printable characters even in the cp437 set,
  // and 0x00 becomes a space.
  const GlyphCase cases[] = {
      {0xC9, GlyphSet::utf8, "\u2554"},  {0xC9, GlyphSet::cp437, "\xC9"}, {0xC9, GlyphSet::ascii, "+"},
      {0xCD, GlyphSet::utf8, "\u2550"},  {0xCD, GlyphSet::ascii, "="},    {0xB3, GlyphSet::ascii, "|"},
      {0xFE, GlyphSet::utf8, "\u25A0"},  {0xFE, GlyphSet::cp437, "\xFE"}, {0xFE, GlyphSet::ascii, "#"},
      {0xB0, GlyphSet::utf8, "\u2591"},  {0xB0, GlyphSet::ascii, "."},    {0x01, GlyphSet::utf8, "\u263A"},
      {0x00, GlyphSet::utf8, " "},       {0x00, GlyphSet::cp437, " "},    {0x7F, GlyphSet::utf8, "\u2302"},
      {0x1B, GlyphSet::utf8, "\u2190"},  {0x1B, GlyphSet::cp437, "<"},    {0x07, GlyphSet::cp437, "o"},
      {0x9B, GlyphSet::utf8, "\u00A2"},  {0x9B, GlyphSet::ascii, "c"},    {0x82, GlyphSet::ascii, "e"},
      {'A', GlyphSet::utf8, "A"},        {'A', GlyphSet::cp437, "A"},     {'A', GlyphSet::ascii, "A"},
  };
  for (const auto& c : cases) EXPECT_EQ(text::glyph(c.ch, c.set), c.bytes) << "byte " << int(c.ch);
}

// This checks all 256 bytes in each of the three sets.
TEST(Glyphs, EveryByteIsOnePrintableGlyphInEverySet) {
  for (int i = 0; i < 256; ++i) {
    const auto ch = static_cast<unsigned char>(i);
    for (GlyphSet set : {GlyphSet::utf8, GlyphSet::cp437, GlyphSet::ascii}) {
      const std::string_view g = text::glyph(ch, set);
      ASSERT_FALSE(g.empty()) << i;
      for (char b : g) {
        const auto u = static_cast<unsigned char>(b);
        // Bytes of 0x80 and above are allowed here, because UTF-8 sequences and cp437 glyphs need
        // them. The ascii set is held below 0x7F just after.
        EXPECT_TRUE(u >= 0x20 && u != 0x7F) << "byte " << i << " set " << int(set);
        if (set == GlyphSet::ascii) {
          EXPECT_LT(u, 0x7F) << "byte " << i;
        }
      }
      if (set == GlyphSet::cp437) {
        EXPECT_EQ(g.size(), 1u) << i;
      }
      if (set == GlyphSet::utf8) {
        std::size_t at = 0;
        const std::optional<char32_t> c = text::decode_utf8(g, at);
        // Decoding must end exactly at the glyph's end, so each utf8 glyph is one well-formed
        // character and no more.
        EXPECT_EQ(at, g.size()) << i;
        EXPECT_EQ(c, text::cp437_to_unicode[ch]) << i;
        // Code points U+0080 to U+009F are C1 controls, which a terminal would act on rather than
        // display.
        EXPECT_FALSE(c >= 0x80 && c < 0xA0) << "C1 control for byte " << i;
      }
    }
  }
}

}  // namespace
