#include "fuzz_dir.h"

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_check.h"

namespace fuzz {

void enter_scratch_dir() {
  static bool entered = false;
  if (entered) return;
  char pattern[] = "/tmp/configrw-fuzz-XXXXXX";
  FUZZ_CHECK(mkdtemp(pattern) != nullptr);
  FUZZ_CHECK(chdir(pattern) == 0);
  entered = true;
}

void check_well_formed_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int lines = 0;
  std::size_t start = 0;
  for (std::size_t lf; (lf = bytes.find('\n', start)) != std::string::npos; start = lf + 1) {
    FUZZ_CHECK(lf > start && bytes[lf - 1] == '\r');
    ++lines;
  }
  FUZZ_CHECK(start == bytes.size());
  FUZZ_CHECK(lines == 22);
}

}  // namespace fuzz
