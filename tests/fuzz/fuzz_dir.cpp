#include "fuzz_dir.h"

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_check.h"

namespace fuzz {

namespace {

std::string scratch;

// At the end of a fuzzing session, the scratch directory goes with whatever
// the runs left in it. A session that found something leaves it for a look.
void remove_scratch_dir() {
  if (DIR* dir = opendir(scratch.c_str())) {
    while (const dirent* e = readdir(dir)) {
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
        unlink((scratch + "/" + e->d_name).c_str());
      }
    }
    closedir(dir);
  }
  rmdir(scratch.c_str());
}

}  // namespace

void enter_scratch_dir() {
  static bool entered = false;
  if (entered) return;
  // In memory when the machine offers it: every run saves, and a save
  // flushes the file to its disk.
  std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  pattern += "/configrw-fuzz-XXXXXX";
  FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
  FUZZ_CHECK(chdir(pattern.c_str()) == 0);
  scratch = pattern;
  std::atexit(remove_scratch_dir);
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
