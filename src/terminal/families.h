// Terminal families: the kinds of terminal whose keys or drawing differ, and
// one row for each holding all that sets it apart. A family is added with
// its name here and its row in families.cpp; a row that leaves out a field
// does not compile.
#pragma once

#include <span>
#include <string_view>

#include "terminal/caps.h"
#include "terminal/key_table.h"
#include "terminal/profile.h"
#include "terminal/required.h"

namespace term {

// xterm and its kin (tmux, VTE, rxvt, PuTTY, ...), the Linux console, GNU
// screen, BBS terminals that speak code page 437, and anything else (the
// family of every TERM no row names; it stays last).
enum class Family { xterm, linux_console, screen, bbs, unknown };
inline constexpr int family_count = static_cast<int>(Family::unknown) + 1;

// The character set a terminal shows and sends above 0x7F.
enum class Charset {
  cp437,   // code page 437, whatever the locale says
  locale,  // UTF-8 when the locale says so; otherwise unknown, so ASCII only
};

struct FamilyTraits {
  Required<Family> family;
  // The TERM values of the family, separated by spaces; a trailing * takes
  // every value that starts so. Compared without regard to case; the
  // rows are tried in order.
  Required<std::string_view> term;
  Required<Charset> charset;
  Caps caps;
  Required<DelByte> del;  // what the DEL byte (0x7F) it sends means
  // Keys it sends as ESC O final that mean something else elsewhere; looked
  // up before the common table.
  Required<std::span<const KeyEntry>> ss3_keys;
  // Keys it sends as ESC [ final with no parameter that mean something else
  // elsewhere; looked up before the common table.
  Required<std::span<const KeyEntry>> bare_csi_keys;
};

// The row of `family`.
const FamilyTraits& traits_of(Family family);

// The glyphs `family` shows, given whether the locale uses UTF-8.
GlyphSet glyphs_for(Family family, bool utf8);

// What the renderer is to draw with on `family`, given whether the locale
// uses UTF-8. Colours are on: monochrome is decided apart from the family.
Profile profile_for(Family family, bool utf8);

}  // namespace term
