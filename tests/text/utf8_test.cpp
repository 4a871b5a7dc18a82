// UTF-8 written and read: the lengths at each boundary, and every kind of
// malformed input refused, whether read from a string or a byte at a time.
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Step = text::Utf8Reader::Step;

struct Encoded {
  char32_t code;
  std::string bytes;
};

// The first and last code point of each length, and those next to the
// surrogates, which are the first and last a range check lets through.
const Encoded boundaries[] = {
    {U'\0', std::string(1, '\0')},
    {0x7F, "\x7F"},
    {0x80, "\xC2\x80"},
    {0x7FF, "\xDF\xBF"},
    {0x800, "\xE0\xA0\x80"},
    {0x2550, "\xE2\x95\x90"},
    {0xD7FF, "\xED\x9F\xBF"},
    {0xE000, "\xEE\x80\x80"},
    {0xFFFF, "\xEF\xBF\xBF"},
    {0x10000, "\xF0\x90\x80\x80"},
    {0x10FFFF, "\xF4\x8F\xBF\xBF"},
};

TEST(Utf8, EachCodePointIsWrittenAndReadBackAtItsLength) {
  for (const Encoded& e : boundaries) {
    std::string out = "x";
    text::append_utf8(out, e.code);
    EXPECT_EQ(out, "x" + e.bytes) << "U+" << std::hex << unsigned(e.code);
    std::size_t at = 1;
    EXPECT_EQ(text::decode_utf8(out, at), e.code) << "U+" << std::hex << unsigned(e.code);
    EXPECT_EQ(at, out.size()) << "U+" << std::hex << unsigned(e.code);
  }
}

TEST(Utf8, DecodingStopsAtTheEndOfEachCharacter) {
  const std::string s = "A\xC3\xA9\xE2\x95\x90\xF0\x9F\x98\x80z";
  std::vector<char32_t> codes;
  std::vector<std::size_t> ends;
  for (std::size_t at = 0; at < s.size();) {
    codes.push_back(text::decode_utf8(s, at).value_or(0xFFFD));
    ends.push_back(at);
  }
  EXPECT_EQ(codes, (std::vector<char32_t>{'A', 0xE9, 0x2550, 0x1F600, 'z'}));
  EXPECT_EQ(ends, (std::vector<std::size_t>{1, 3, 6, 10, 11}));
}

TEST(Utf8, MalformedSequencesAreRefused) {
  const char* const malformed[] = {
      "\x80",              // a continuation byte with no lead
      "\xBF",              //
      "\xC0\x80",          // overlong: lead bytes no character has
      "\xC1\xBF",          //
      "\xE0\x80\x80",      // overlong three-byte forms
      "\xE0\x9F\xBF",      //
      "\xF0\x8F\xBF\xBF",  // overlong four-byte form
      "\xED\xA0\x80",      // surrogates
      "\xED\xBF\xBF",      //
      "\xF4\x90\x80\x80",  // past U+10FFFF
      "\xF5\x80\x80\x80",  //
      "\xFE",              //
      "\xFF",              //
      "\xC3",              // cut short by the end
      "\xE2\x82",          //
      "\xF0\x9F\x98",      //
      "\xC3" "A",          // broken off by a byte that cannot continue it
      "\xE2\x82\xC3\xA9",  //
  };
  for (const char* m : malformed) {
    const std::string s = m;
    std::size_t at = 0;
    EXPECT_EQ(text::decode_utf8(s, at), std::nullopt) << testing::PrintToString(s);
  }
}

// What the reader says after each byte of `bytes`, the first one given to
// start(); empty when start() refuses it.
std::vector<Step> steps(const std::string& bytes, char32_t* code = nullptr) {
  text::Utf8Reader reader;
  std::vector<Step> got;
  if (!reader.start(static_cast<unsigned char>(bytes[0]))) return got;
  for (std::size_t i = 1; i < bytes.size(); ++i) got.push_back(reader.next(static_cast<unsigned char>(bytes[i])));
  if (code) *code = reader.code();
  return got;
}

TEST(Utf8Reader, TakesACharacterAByteAtATime) {
  char32_t code = 0;
  EXPECT_EQ(steps("\xF0\x9F\x98\x80", &code), (std::vector<Step>{Step::more, Step::more, Step::done}));
  EXPECT_EQ(code, char32_t{0x1F600});
  EXPECT_EQ(steps("\xC3\xA9", &code), (std::vector<Step>{Step::done}));
  EXPECT_EQ(code, char32_t{0xE9});
}

// A byte that cannot continue the character breaks it off untaken, so the
// caller can read it afresh; the range of the first continuation byte
// depends on the lead.
TEST(Utf8Reader, BreaksOffAtAByteThatCannotContinue) {
  struct Case {
    std::string bytes;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"\xE2\x82" "A", {Step::more, Step::broken}},
      {"\xE2\x82\x1B", {Step::more, Step::broken}},
      {"\xC3\xC3", {Step::broken}},
      {"\xE0\x9F", {Step::broken}},
      {"\xED\xA0", {Step::broken}},
      {"\xF0\x8F", {Step::broken}},
      {"\xF4\x90", {Step::broken}},
      {"\xE0\xA0\x80", {Step::more, Step::done}},
      {"\xF4\x8F\xBF\xBF", {Step::more, Step::more, Step::done}},
  };
  for (const Case& c : cases) EXPECT_EQ(steps(c.bytes), c.steps) << testing::PrintToString(c.bytes);
}

TEST(Utf8Reader, StartsOnlyAtALeadByte) {
  for (int b = 0; b < 256; ++b) {
    const bool lead = b >= 0xC2 && b <= 0xF4;
    text::Utf8Reader reader;
    EXPECT_EQ(reader.start(static_cast<unsigned char>(b)), lead) << "byte " << b;
  }
}

}  // namespace
