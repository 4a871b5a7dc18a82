/*
 * Builds the shortest SGR escape sequence that moves the terminal's pen from one colour pair to
 * another. It maps VGA colour numbers to ANSI ones and shows bright foregrounds by bold or by the
 * 90s codes, as the profile says.
 */
#include "console/terminal/sgr.h"

#include <vector>

namespace term {
namespace {

int fg_code(int fg, const Profile& profile) {
  if (fg >= 8 && profile.bright == Bright::aixterm) return 90 + ansi_colour(fg);
  return 30 + ansi_colour(fg);
}

int bg_code(int bg) { return 40 + ansi_colour(bg); }

bool bold(int fg, const Profile& profile) { return fg >= 8 && profile.bright == Bright::bold; }

// All of `to`, after a reset of every attribute.
std::vector<int> from_reset(Pen to, const Profile& profile) {
  std::vector<int> p{0};
  if (bold(to.fg, profile)) p.push_back(1);
  p.push_back(fg_code(to.fg, profile));
  p.push_back(bg_code(to.bg));
  return p;
}

// Only what differs between two known pens; bold going off uses `off` (22).
std::vector<int> changes(Pen from, Pen to, const Profile& profile) {
  std::vector<int> p;
  const bool was_bold = bold(from.fg, profile), is_bold = bold(to.fg, profile);
  if (was_bold && !is_bold) p.push_back(22);
  if (!was_bold && is_bold) p.push_back(1);
  if (fg_code(from.fg, profile) != fg_code(to.fg, profile)) p.push_back(fg_code(to.fg, profile));
  if (from.bg != to.bg) p.push_back(bg_code(to.bg));
  return p;
}

std::string sequence(const std::vector<int>& params) {
  std::string s = "\x1b[";
  for (std::size_t i = 0; i < params.size(); ++i) {
    if (i) s += ';';
    s += std::to_string(params[i]);
  }
  s += 'm';
  return s;
}

}  // namespace

// Swaps bits 0 and 2, keeps bit 1 and drops the rest: VGA 1 gives 4, VGA 4 gives 1, and VGA 9
// gives 4.
int ansi_colour(int vga) { return (vga & 2) | ((vga & 1) << 2) | ((vga & 4) >> 2); }

void append_sgr(std::string& out, const std::optional<Pen>& from, Pen to, const Profile& profile) {
  if (from == to) return;
  std::string best = sequence(from_reset(to, profile));
  if (from) {
    const bool needs_22 = bold(from->fg, profile) && !bold(to.fg, profile);
    // Without SGR 22, bold can only go off through a reset, so the full sequence is kept.
    if (!needs_22 || profile.sgr22) {
      std::string delta = sequence(changes(*from, to, profile));
      // A tie goes to the delta; fg 7 on bg 1 changing to bg 4 gives "\x1b[41m" against
      // "\x1b[0;37;41m".
      if (delta.size() <= best.size()) best = std::move(delta);
    }
  }
  out += best;
}

}  // namespace term
