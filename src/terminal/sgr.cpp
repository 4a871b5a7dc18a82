#include "terminal/sgr.h"

#include <vector>

#include "terminal/monochrome.h"

namespace term {
namespace {

// The ANSI colour number (0-7) of a palette colour's low three bits: the PC
// palette has red and blue the other way round (palette 1 is blue, ANSI 4).
int ansi_colour(int vga) { return (vga & 2) | ((vga & 1) << 2) | ((vga & 4) >> 2); }

int fg_code(int fg, const Profile& profile) {
  if (fg >= 8 && profile.caps.bright == Bright::aixterm) return 90 + ansi_colour(fg);
  return 30 + ansi_colour(fg);
}

int bg_code(int bg) { return 40 + ansi_colour(bg); }

bool bold(int fg, const Profile& profile) { return fg >= 8 && profile.caps.bright == Bright::bold; }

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

std::vector<int> look_from_reset(Look to) {
  std::vector<int> p{0};
  if (to.bold) p.push_back(1);
  if (to.reverse) p.push_back(7);
  return p;
}

std::vector<int> look_changes(Look from, Look to) {
  std::vector<int> p;
  if (from.bold != to.bold) p.push_back(to.bold ? 1 : 22);
  if (from.reverse != to.reverse) p.push_back(to.reverse ? 7 : 27);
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

// The shorter of a reset with everything after it and, when the terminal can
// take it, the changes alone.
void append_shorter(std::string& out, const std::vector<int>& reset, const std::optional<std::vector<int>>& delta) {
  std::string best = sequence(reset);
  if (delta) {
    std::string d = sequence(*delta);
    if (d.size() <= best.size()) best = std::move(d);
  }
  out += best;
}

// Without colours only the look counts: pens that look alike need nothing.
void append_look_sgr(std::string& out, const std::optional<Pen>& from, Pen to, const Profile& profile) {
  const Look want = look_of(to);
  std::optional<std::vector<int>> delta;
  if (from) {
    const Look had = look_of(*from);
    if (had == want) return;
    const bool needs_off = (had.bold && !want.bold) || (had.reverse && !want.reverse);
    if (!needs_off || profile.caps.sgr22) delta = look_changes(had, want);
  }
  append_shorter(out, look_from_reset(want), delta);
}

}  // namespace

void append_sgr(std::string& out, const std::optional<Pen>& from, Pen to, const Profile& profile) {
  if (profile.monochrome) return append_look_sgr(out, from, to, profile);
  if (from == to) return;
  std::optional<std::vector<int>> delta;
  if (from) {
    const bool needs_22 = bold(from->fg, profile) && !bold(to.fg, profile);
    if (!needs_22 || profile.caps.sgr22) delta = changes(*from, to, profile);
  }
  append_shorter(out, from_reset(to, profile), delta);
}

}  // namespace term
