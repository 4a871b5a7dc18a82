/*
 * Checks how long a lone ESC is waited for: esc_wait turns what is known of the link into
 * milliseconds, wait_from_text reads the operator's written wait, and ssh_session spots an SSH
 * login.
 */
#include "terminal/esc_wait.h"

#include <gtest/gtest.h>

#include "terminal/environment.h"

namespace {

using term::Link;
using term::Millis;

// The operator's wait wins over everything, 0 included; otherwise SSH, a board or an answer slower
// than 50 ms lifts the wait to at least 400 ms.
TEST(EscWait, FollowsTheLink) {
  const struct {
    const char* what;
    Link link;
    Millis wait;
  } cases[] = {
      {"nothing known", {}, term::esc_timeout},
      {"a local answer", {false, false, 3, {}}, term::esc_timeout},
      {"an answer as slow as a local one gets", {false, false, 50, {}}, term::esc_timeout},
      {"an answer slower than that", {false, false, 51, {}}, 400},
      {"SSH, quick answer", {true, false, 2, {}}, 400},
      {"SSH, no answer", {true, false, {}, {}}, 400},
      {"a board", {false, true, {}, {}}, 400},
      {"SSH, 200 ms across", {true, false, 200, {}}, 600},
      {"SSH, 500 ms across", {true, false, 500, {}}, 1000},
      {"the operator's choice over everything", {true, true, 500, 80}, 80},
      {"the operator's choice, none at all", {false, false, {}, 0}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(term::esc_wait(c.link), c.wait) << c.what;
  }
}

// Only bare digits up to 10000 count, leading zeros allowed; a sign, a unit, a space or overflow
// gives no value.
TEST(EscWait, TheOperatorsWaitAsWritten) {
  const struct {
    const char* text;
    std::optional<Millis> wait;
  } cases[] = {
      {"0", 0}, {"25", 25}, {"1000", 1000}, {"10000", 10000}, {"007", 7},
      {nullptr, {}}, {"", {}}, {"10001", {}}, {"-1", {}}, {"25ms", {}}, {" 25", {}},
      {"99999999999999999999999", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(term::wait_from_text(c.text), c.wait) << (c.text ? c.text : "null");
  }
}

// Either variable being non-empty marks SSH; an empty string counts as unset.
TEST(EscWait, SshSessionByItsVariables) {
  EXPECT_FALSE(term::ssh_session(nullptr, nullptr));
  EXPECT_FALSE(term::ssh_session("", ""));
  EXPECT_TRUE(term::ssh_session("10.0.0.2 51234 10.0.0.1 22", nullptr));
  EXPECT_TRUE(term::ssh_session(nullptr, "/dev/pts/3"));
}

}  // namespace
