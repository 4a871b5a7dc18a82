// Any document given to import (the first byte says whether with --force):
// refused with the file exactly as it was and a closing "nothing was set",
// in one line when the document itself is at fault; or saved as 22
// well-formed lines whose show --json, imported into another file, makes
// the same file.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/options.h"
#include "app/settings_document.h"
#include "settings/file.h"
#include "fuzz_check.h"
#include "fuzz_dir.h"

namespace {

struct Outcome {
  int status;
  std::string out, err;
};

Outcome run(std::vector<const char*> args, const std::string& input) {
  args.insert(args.begin(), "configrw");
  const rw::Parsed p = rw::parse_options(static_cast<int>(args.size()), args.data(), true);
  FUZZ_CHECK(p.error.empty());
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = rw::run_command(p.options, in, out, err, true);
  return {status, out.str(), err.str()};
}

std::string contents(const char* path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The file `path` holding the defaults, as the editor writes them.
void write_defaults(const char* path) {
  settings::Record defaults;
  settings::Origin origin;
  FUZZ_CHECK(settings::save(defaults, origin, true, path).ok());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::enter_scratch_dir();
  if (size == 0) return 0;
  const bool force = data[0] & 1;
  const std::string document(reinterpret_cast<const char*>(data) + 1, size - 1);
  write_defaults("RINGWARD.CFG");
  const std::string before = contents("RINGWARD.CFG");

  std::vector<const char*> args = {"import", "-"};
  if (force) args.push_back("--force");
  const Outcome imported = run(args, document);
  if (imported.status != 0) {
    FUZZ_CHECK(imported.status == 1);
    FUZZ_CHECK(contents("RINGWARD.CFG") == before);
    FUZZ_CHECK(imported.err.ends_with("nothing was set\n"));
    if (!rw::read_settings_document(document, true).error.empty()) {
      FUZZ_CHECK(imported.err.find('\n') == imported.err.size() - 1);
    }
    return 0;
  }
  FUZZ_CHECK(imported.err.empty());
  fuzz::check_well_formed_file("RINGWARD.CFG");

  const Outcome shown = run({"show", "--json"}, "");
  FUZZ_CHECK(shown.status == 0);
  write_defaults("NODE2.CFG");
  const Outcome again = run({"-f", "NODE2.CFG", "import", "-", "--force"}, shown.out);
  FUZZ_CHECK(again.status == 0);
  FUZZ_CHECK(contents("NODE2.CFG") == contents("RINGWARD.CFG"));
  return 0;
}
