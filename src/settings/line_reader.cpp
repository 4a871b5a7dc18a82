/*
 * Walks the bytes one line at a time, stopping each piece at a line end or after piece_length
 * bytes, whichever comes first.
 */
#include "settings/line_reader.h"

namespace settings {

bool LineReader::next(std::string_view& line, bool& cut) {
  if (rest_.empty()) return false;
  std::size_t n = 0;
  while (n < rest_.size() && n < piece_length && line_end_at(n) == 0) ++n;
  line = rest_.substr(0, n);
  // A line ending in LF right at byte 79 is not cut; cut needs more line after the full piece.
  cut = n == piece_length && n < rest_.size() && line_end_at(n) == 0;
  rest_.remove_prefix(n + line_end_at(n));
  return true;
}

std::size_t LineReader::line_end_at(std::size_t i) const {
  if (i < rest_.size() && rest_[i] == '\n') return 1;
  if (i + 1 < rest_.size() && rest_[i] == '\r' && rest_[i + 1] == '\n') return 2;
  return 0;
}

}  // namespace settings
