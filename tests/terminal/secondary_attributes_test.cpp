// The terminal's answer to the secondary device attributes, taken out of
// what it sends at start-up whatever its numbers, and only when complete.
#include "terminal/secondary_attributes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "terminal/mintty_escape_key.h"

namespace {

// Each case gives the terminal's bytes, the id expected back, and what must stay in the buffer
// once the answer is taken out.
TEST(SecondaryAttributes, TheFirstNumberOfEveryAnswerIsTheTerminalsId) {
  struct Case {
    const char* what;
    std::string input;
    std::optional<int> id;
    std::string left;
  };
  // In the "keys typed meanwhile stay" case, "a\x1b[>77;30105;0cb" gives mintty_id and leaves
  // "ab". An overflowing first number is expected as 99999. An answer with no number is still
  // removed but gives no id. With two answers, both are removed and the first one's id is
  // returned.
  const Case cases[] = {
      {"mintty", "\x1b[>77;30105;0c", term::mintty_id, ""},
      {"mintty with its Unicode version", "\x1b[>77;30702;150000c", term::mintty_id, ""},
      {"xterm", "\x1b[>41;390;0c", 41, ""},
      {"tmux", "\x1b[>84;0;0c", 84, ""},
      {"GNU screen", "\x1b[>83;40900;0c", 83, ""},
      {"libvterm", "\x1b[>0;100;0c", 0, ""},
      {"one number only", "\x1b[>1c", 1, ""},
      {"no number", "\x1b[>c", std::nullopt, ""},
      {"a number too large", "\x1b[>77777777777;1c", 99999, ""},
      {"keys typed meanwhile stay", "a\x1b[>77;30105;0cb", term::mintty_id, "ab"},
      {"the other answers stay", "\x1b[?0u\x1b[>77;30105;0c\x1b[2;3R", term::mintty_id, "\x1b[?0u\x1b[2;3R"},
      {"two answers: both taken, the first counts", "\x1b[>41;390;0cx\x1b[>77;1;0c", 41, "x"},
      {"no answer", "", std::nullopt, ""},
      {"only the cursor report", "\x1b[2;3R", std::nullopt, "\x1b[2;3R"},
      {"the primary attributes are not the answer", "\x1b[?62;22c", std::nullopt, "\x1b[?62;22c"},
      {"another private sequence", "\x1b[>1u", std::nullopt, "\x1b[>1u"},
      {"broken off by a key", "\x1b[>77;xc", std::nullopt, "\x1b[>77;xc"},
      {"not complete yet", "\x1b[>77;301", std::nullopt, "\x1b[>77;301"},
      {"only its start", "k\x1b[>", std::nullopt, "k\x1b[>"},
  };
  for (const Case& c : cases) {
    // The copy is needed because take_secondary_attributes edits its argument in place.
    std::string input = c.input;
    // Each case's name is printed with its failures.
    EXPECT_EQ(term::take_secondary_attributes(input), c.id) << c.what;
    EXPECT_EQ(input, c.left) << c.what;
  }
}

// However the answer is cut between reads, it is taken once, when complete,
// and nothing of it is left with the keys around it.
TEST(SecondaryAttributes, AnAnswerSplitBetweenReads) {
  const std::string sent = "a\x1b[>77;30105;0cb\x1b[2;3R";
  // The first 'c' in sent ends the answer, at index 14, so answer_end is 15.
  const std::size_t answer_end = sent.find('c') + 1;
  // Every cut leaves at least one byte in each of the two reads.
  for (std::size_t cut = 1; cut < sent.size(); ++cut) {
    std::string input = sent.substr(0, cut);
    const std::optional<int> first = term::take_secondary_attributes(input);
    // Only a first read that holds the whole answer (cut at 15 or later) gets the id. A shorter
    // read must leave its partial answer in place so the appended rest can complete it.
    EXPECT_EQ(first, cut >= answer_end ? std::optional<int>(term::mintty_id) : std::nullopt) << "cut at " << cut;
    input += sent.substr(cut);
    const std::optional<int> second = term::take_secondary_attributes(input);
    // Exactly one of the two reads reports mintty_id, whatever the cut.
    EXPECT_EQ(second, cut >= answer_end ? std::nullopt : std::optional<int>(term::mintty_id)) << "cut at " << cut;
    // Every cut ends with the same leftover: the keys and the cursor report, with no byte of the
    // answer.
    EXPECT_EQ(input, "ab\x1b[2;3R") << "cut at " << cut;
  }
}

}  // namespace
