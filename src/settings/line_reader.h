// How the add-on splits RINGWARD.CFG into lines, which loading and the
// findings both follow so that all three agree on what each line holds.
#pragma once

#include <cstddef>
#include <string_view>

namespace settings {

// The add-on reads lines into an 80-byte buffer: at most 79 characters a
// piece, and the rest of a longer line comes as the next line.
inline constexpr std::size_t piece_length = 79;

// Splits the file's bytes into lines as described above. A line ends at LF
// or CR LF; a CR on its own is part of the line.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : rest_(bytes) {}

  // The next line without its line end; false once the bytes are used up.
  // `cut` tells that the line went on past the piece.
  bool next(std::string_view& line, bool& cut);
  // How many bytes are not read yet.
  std::size_t left() const { return rest_.size(); }

 private:
  // Length of the line end (LF or CR LF) starting at i, or 0.
  std::size_t line_end_at(std::size_t i) const;

  std::string_view rest_;
};

}  // namespace settings
