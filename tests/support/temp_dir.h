// A scratch folder for a test; the test runs inside it and it is removed,
// with everything in it, when the test ends.
#pragma once

#include <string>

namespace rwtest {

class TempDir {
 public:
  TempDir();  // creates the folder and makes it the current directory
  ~TempDir();  // goes back to the previous directory and removes the folder
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

// Whole-file helpers for tests that check bytes.
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);
bool file_exists(const std::string& path);

}  // namespace rwtest
