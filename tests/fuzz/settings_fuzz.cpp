// Any file content: the loader never fills a value past its capacity, the save that follows
// is 22 well-formed lines, and reading it back gives the same values.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "settings/file.h"
#include "fuzz_check.h"
#include "fuzz_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_scratch_dir();
  std::FILE* f = std::fopen("RINGWARD.CFG", "wb");
  FUZZ_CHECK(f != nullptr);
  std::fwrite(data, 1, size, f);
  std::fclose(f);

  settings::Record loaded;
  settings::load(loaded);
  for (const settings::TextRef& v : settings::file_lines(loaded)) FUZZ_CHECK(v.view().size() <= v.limit());

  // Written even when nothing changed, so the file is the editor's own.
  settings::Origin origin;
  FUZZ_CHECK(settings::save(loaded, origin, true).ok());
  fuzz::check_well_formed_file("RINGWARD.CFG");

  settings::Record again;
  settings::load(again);
  auto a = settings::file_lines(loaded), b = settings::file_lines(again);
  for (int i = 0; i < settings::file_line_count; ++i) FUZZ_CHECK(a[i].view() == b[i].view());
  return 0;
}
