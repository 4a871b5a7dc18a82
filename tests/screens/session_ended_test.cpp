// A session the keyboard ends (Ctrl-C, the terminal gone, an ending signal):
// wherever the editor stands, it closes the display and returns the status,
// saving nothing and printing nothing.
#include <csignal>

#include "app/configrw.h"

#include "screens/editor_test.h"

namespace edtest {
namespace {

struct Ending {
  const char* where;
  Keys before;  // the keys the editor gets before the session ends
  int status;
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.where; }

class SessionEnded : public EditorTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(SessionEnded, ClosesTheDisplayAndReturnsTheStatusWithoutSaving) {
  const Ending& ending = GetParam();
  keyboard.before_key(ending.before.codes().size(), [&] { throw con::SessionEnded{ending.status}; });
  run(Keys{ending.before} << "e");
  EXPECT_EQ(status, ending.status);
  EXPECT_TRUE(display.closed);
  EXPECT_FALSE(saved_exists());
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Places, SessionEnded,
    ::testing::Values(Ending{"menu", Keys{}, 130},
                      Ending{"long_distance_changed", Keys{} << "D" << key::enter, 128 + SIGHUP},
                      Ending{"typing_max_sec", Keys{} << "S" << key::enter << "2", 128 + SIGTERM}),
    [](const auto& info) { return std::string(info.param.where); });

}  // namespace
}  // namespace edtest
