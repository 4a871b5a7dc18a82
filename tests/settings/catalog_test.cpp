// The settings table and the rules read from it: what set stores is always
// what the editor writes, and the editor's own words step round.
#include "settings/catalog.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "settings/record.h"

namespace {

using settings::Kind;
using settings::Setting;

// A new record holds the defaults, each on its line; every setting's
// default fills its line, as the editor has always padded them.
TEST(Catalog, DefaultsAreWhatTheEditorWritesAndFillTheirLines) {
  const settings::Record r;
  for (const Setting& s : settings::table) {
    SCOPED_TRACE(std::string(s.name));
    EXPECT_TRUE(settings::editor_would_write(s, s.default_value));
    EXPECT_EQ(r.line(s.line), s.default_value);
    if (s.kind != Kind::carried) {
      EXPECT_EQ(s.default_value.size(), s.capacity);
      EXPECT_EQ(settings::find(s.name), &s);
    }
  }
  EXPECT_EQ(settings::find("carried-1"), nullptr) << "the carried lines are not settings";
}

// Every word is recognised as the editor writes it, and in any case as set
// takes it, and Enter's steps visit them all before coming back.
TEST(Catalog, WordsStepRoundAndSetWritesTheEditorsForm) {
  for (const Setting& s : settings::table) {
    if (s.kind != Kind::words) continue;
    for (std::size_t i = 0; i < s.words.size(); ++i) {
      const settings::Word& w = s.words[i];
      SCOPED_TRACE(std::string(s.name) + " " + std::string(w.word));
      EXPECT_EQ(settings::word_index(s, w.written), i);
      EXPECT_LE(w.written.size(), s.capacity);
      std::string lower(w.word);
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      for (const std::string& typed : {std::string(w.word), lower, std::string(w.written) + "  "}) {
        EXPECT_EQ(settings::check_for_set(s, typed, false).stored, std::string(w.written)) << typed;
        EXPECT_EQ(settings::word_in_any_case(s, typed), i) << "the screens take what set takes: " << typed;
      }
      if (lower != w.word) {
        EXPECT_FALSE(settings::word_index(s, lower)) << "the editor writes only its own form";
      }
    }
    EXPECT_FALSE(settings::word_index(s, "x" + std::string(s.words[0].word))) << "a word inside other text";
    EXPECT_FALSE(settings::word_in_any_case(s, "x" + std::string(s.words[0].word))) << "a word inside other text";
    EXPECT_FALSE(settings::check_for_set(s, "maybe", true).stored) << "--force does not take other words";
  }
}

struct SetCase {
  const char* name;
  std::string value;
  bool force;
  const char* stored;  // null: refused
  bool forcible;       // refused only for a convention
};

TEST(Catalog, SetChecksEachKind) {
  const SetCase cases[] = {
      {"flag-a", "1-0T----", false, "1\xFE" "0T\xFE\xFE\xFE\xFE  ", false},
      {"flag-a", "1-0T---", false, nullptr, false},
      {"flag-a", "1-0X----", true, nullptr, false},
      {"max-sec", "12345", false, "12345", false},
      {"max-sec", "123456", true, nullptr, false},
      {"max-sec", "1a", false, nullptr, true},
      {"max-sec", "1a", true, "1a", false},
      {"max-sec", "1 2", true, nullptr, false},
      {"max-sec", "", true, nullptr, false},
      {"ld-start", "23:59", false, "23:59", false},
      {"ld-start", "24:00", false, nullptr, true},
      {"ld-start", "9:00", true, "9:00", false},
      {"modem-init", "ATZ", false, "ATZ|", false},
      {"modem-init", "A|TZ", false, "A|TZ", false},
      {"modem-init", std::string(24, 'A'), false, "AAAAAAAAAAAAAAAAAAAAAAAA|", false},
      {"modem-init", std::string(25, 'A'), true, nullptr, false},
      {"modem-init", "AT\rZ", true, nullptr, false},
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value + (c.force ? " --force" : ""));
    const settings::Checked checked = settings::check_for_set(*settings::find(c.name), c.value, c.force);
    if (c.stored) {
      ASSERT_TRUE(checked.stored.has_value()) << checked.why;
      EXPECT_EQ(*checked.stored, c.stored);
      EXPECT_LE(checked.stored->size(), settings::find(c.name)->capacity);
    } else {
      EXPECT_FALSE(checked.stored.has_value());
      EXPECT_FALSE(checked.why.empty());
      EXPECT_EQ(checked.forcible, c.forcible);
    }
  }
}

// Without --force, set stores only what the editor could have written, so
// check never has a finding about a value set put there.
TEST(Catalog, WhatSetStoresWithoutForcePassesTheFindings) {
  const std::string inputs[] = {"0", "99999", "00:00", "23:59", "Yes", "no", "ask", "internal", "11110000",
                                "--------", "TTTT1111", "", "ATZ", "|", "A B C"};
  for (const Setting& s : settings::table) {
    for (const std::string& input : inputs) {
      const settings::Checked checked = settings::check_for_set(s, input, false);
      if (checked.stored) {
        EXPECT_TRUE(settings::editor_would_write(s, *checked.stored)) << s.name << "=" << input;
      }
    }
  }
}

// may_hold says which bytes a setting's values hold: every byte of its
// default and of what set stores, and none that set would refuse.
TEST(Catalog, ASettingMayHoldTheBytesOfWhatSetStoresAndNoOthers) {
  for (const Setting& s : settings::table) {
    if (s.kind == Kind::carried) continue;
    SCOPED_TRACE(std::string(s.name));
    for (unsigned char b : s.default_value) EXPECT_TRUE(settings::may_hold(s, b)) << int(b) << " in the default";
    std::vector<std::string> inputs;
    for (const settings::Word& w : s.words) inputs.emplace_back(w.word);
    for (int b = 1; b < 256; ++b) {
      inputs.push_back(std::string(s.kind == Kind::flag_mask ? settings::mask_length : 1, static_cast<char>(b)));
    }
    for (const std::string& input : inputs) {
      const settings::Checked checked = settings::check_for_set(s, input, false);
      if (!checked.stored) continue;
      for (unsigned char b : *checked.stored) EXPECT_TRUE(settings::may_hold(s, b)) << int(b) << " in " << input;
    }
  }
  const struct {
    const char* name;
    std::string held, not_held;
  } cases[] = {
      {"flag-a", "\xFE" "10T ", "#-t2\xDB"},
      {"allow-ld", "YesNo ", "y\xFE"},
      {"language", "EnglishFrancaisASK ", "\x87z"},
      {"ld-start", "0123456789: ", "a-."},
      {"max-sec", "0123456789 ", ":#"},
      {"modem-init", "AT|#e \x82\xFE\xFF", std::string("\x1b\x7f\x01\0", 4)},
  };
  for (const auto& c : cases) {
    const Setting& s = *settings::find(c.name);
    for (unsigned char b : c.held) EXPECT_TRUE(settings::may_hold(s, b)) << c.name << " " << int(b);
    for (unsigned char b : c.not_held) EXPECT_FALSE(settings::may_hold(s, b)) << c.name << " " << int(b);
  }
}

}  // namespace
