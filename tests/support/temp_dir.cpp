/*
 * Makes a uniquely named scratch folder under the system temp directory and keeps it as the
 * current directory for the object's lifetime. The destructor returns to the previous directory
 * and deletes the folder. The free functions read and write whole files as binary bytes.
 */
#include "support/temp_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace rwtest {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "configrw-test-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, which is why it gets pattern.data().
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  previous_ = fs::current_path().string();
  fs::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::current_path(previous_, ec);
  // Owner permissions are added first so that remove_all can enter a folder a test made read-only.
  // The error_code overloads keep the destructor from throwing.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool file_exists(const std::string& path) {
  std::error_code ec;
  // symlink_status is used so a dangling link still counts as existing.
  return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace rwtest
