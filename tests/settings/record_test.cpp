#include "settings/record.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/catalog.h"

namespace {

// However long the text written to a line, the line keeps no more than its
// row of the table says it holds.
TEST(SettingsRecord, EveryLineIsCutToItsCapacity) {
  settings::Record r;
  for (const settings::Setting& s : settings::table) {
    SCOPED_TRACE(std::string(s.name));
    s.value(r).assign(std::string(100, 'x'));
    EXPECT_EQ(r.line(s.line), std::string(s.capacity, 'x'));
  }
}

struct AssignCase {
  const char* name;
  std::size_t limit;
  std::string before, text, after;
};

TEST(SettingsRecord, AssignReplacesTheWholeValueAndCutsIt) {
  const AssignCase cases[] = {
      {"shorter replaces whole", 6, "10    ", "5", "5"},
      {"longer is cut", 6, "", "12345678", "123456"},
      {"nothing fits", 0, "", "abc", ""},
      {"a NUL ends it", 6, "old", std::string("ab\0cd", 5), "ab"},
  };
  for (const AssignCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string value = c.before;
    settings::TextRef(value, c.limit).assign(c.text);
    EXPECT_EQ(value, c.after);
  }
}

}  // namespace
