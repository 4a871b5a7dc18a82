#include "settings/record.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The longest value each file line may hold, in file order.
TEST(SettingsRecord, EveryValueHasItsCapacity) {
  const std::size_t limits[settings::file_line_count] = {59, 35, 25, 25, 25, 6, 6, 10, 10, 10, 10,
                                                         3,  3,  7,  7,  3,  3, 1, 3,  3,  9,  9};
  settings::Record r;
  int line = 0;
  for (settings::TextRef v : settings::file_lines(r)) {
    SCOPED_TRACE(line + 1);
    v.assign(std::string(100, 'x'));
    EXPECT_EQ(v.view().size(), limits[line]);
    ++line;
  }
}

TEST(SettingsRecord, AssignCutsAndReplacesWhole) {
  settings::Text<7> sec("10    ");
  sec.assign("5");
  EXPECT_STREQ(sec.c_str(), "5");
  sec.assign("12345678");
  EXPECT_STREQ(sec.c_str(), "123456");
  settings::Text<1> none("abc");
  EXPECT_STREQ(none.c_str(), "");
}

}  // namespace
