/*
 * Builds candidate sequences for a cursor move and keeps the shortest. An absolute move is always
 * a candidate; from a known row, a vertical part is joined to a horizontal one chosen among
 * carriage return with CUF, CHA, CUF, CUB and backspaces.
 */
#include "terminal/cursor_moves.h"

namespace term {

std::string csi(int n, char final) {
  std::string s = "\x1b[";
  if (n != 1) s += std::to_string(n);
  s += final;
  return s;
}

namespace {

void keep_shorter(std::string& best, std::string candidate) {
  if (candidate.size() < best.size()) best = std::move(candidate);
}

std::string absolute(Place to) {
  std::string s = "\x1b[";
  // Row 0 with column 0 sends plain ESC [ H; column 0 alone drops the column, so row 4 column 0
  // gives ESC [ 5 H.
  if (to.row != 0 || to.col != 0) s += std::to_string(to.row + 1);
  if (to.col != 0) s += ';' + std::to_string(to.col + 1);
  s += 'H';
  return s;
}

// Along a row; `from_col` may be -1.
std::string move_horizontal(int from_col, int to_col, const Profile& profile) {
  if (from_col == to_col) return {};
  // Carriage return works from an unknown column too, so it starts as the candidate: to column 5
  // it is CR then ESC [ 5 C.
  std::string best = "\r";
  if (to_col != 0) best += csi(to_col, 'C');
  if (profile.caps.cha) keep_shorter(best, csi(to_col + 1, 'G'));
  // With the column unknown only moves from column 0, or CHA, can be used.
  if (from_col < 0) return best;
  const int d = to_col - from_col;
  if (d > 0) keep_shorter(best, csi(d, 'C'));
  if (d < 0) {
    keep_shorter(best, csi(-d, 'D'));
    keep_shorter(best, std::string(-d, '\b'));
  }
  return best;
}

}  // namespace

std::string move_vertical(int from_row, int to_row) {
  const int d = to_row - from_row;
  if (d == 0) return {};
  if (d < 0) return csi(-d, 'A');
  std::string best = csi(d, 'B');
  // Line feeds win on short steps: two rows down, two LFs are 2 bytes against 4 for ESC [ 2 B.
  keep_shorter(best, std::string(d, '\n'));
  return best;
}

std::string cursor_move(Place from, Place to, const Profile& profile) {
  if (from == to) return {};
  std::string best = absolute(to);
  // A row of -1 leaves only the absolute move.
  if (from.row >= 0)
    keep_shorter(best, move_vertical(from.row, to.row) + move_horizontal(from.col, to.col, profile));
  return best;
}

}  // namespace term
