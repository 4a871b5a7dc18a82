// Terminal families: the kinds of terminal whose keys or drawing differ, and
// one row for each holding all that sets it apart. A family is added with
// its name here and its row in families.cpp; a row that leaves out a field
// does not compile.
#pragma once

#include <concepts>
#include <span>
#include <string_view>

#include "terminal/key_table.h"
#include "terminal/profile.h"

namespace term {

// xterm and its kin (tmux, VTE, rxvt, PuTTY, ...), the Linux console, GNU
// screen, BBS terminals that speak code page 437, and anything else (the
// family of every TERM no row names; it stays last).
enum class Family { xterm, linux_console, screen, bbs, unknown };
inline constexpr int family_count = static_cast<int>(Family::unknown) + 1;

// Whether a family repeats the last glyph with REP (ESC [ n b).
enum class RepeatSupport {
  none,   // not known to
  known,  // its documents say it does, after any glyph it shows
  ask,    // some of its terminals do and some do not: each is asked at start-up
};

// The character set a terminal shows and sends above 0x7F.
enum class Charset {
  cp437,   // code page 437, whatever the locale says
  locale,  // UTF-8 when the locale says so; otherwise unknown, so ASCII only
};

// A field every row must give: it has no default, so leaving it out of a row
// is a compile error rather than a silent false or zero.
template <class T>
struct Required {
  template <std::convertible_to<T> U>
  constexpr Required(const U& v) : value(v) {}  // implicit: rows give plain values
  constexpr operator T() const { return value; }
  T value;
};

struct FamilyTraits {
  Required<Family> family;
  // The TERM values of the family, separated by spaces; a trailing * takes
  // every value that starts so. Compared without regard to case; the
  // rows are tried in order.
  Required<std::string_view> term;
  Required<Charset> charset;
  Required<Bright> bright;
  Required<bool> sgr22;       // understands SGR 22 and 27
  Required<bool> cha;         // understands CHA (ESC [ n G)
  Required<bool> alt_screen;  // has an alternate screen: entered at start, left at the end
  Required<bool> mouse;       // reports clicks and the wheel as SGR mouse reports
  Required<DelByte> del;      // what the DEL byte (0x7F) it sends means
  Required<bool> ech;         // understands ECH (ESC [ n X)
  Required<bool> el;          // understands EL (ESC [ K)
  Required<bool> bce;         // erases in the current background colour, not the default one
  Required<RepeatSupport> rep;
  // Keys it sends as ESC O final that mean something else elsewhere; looked
  // up before the common table.
  Required<std::span<const KeyEntry>> ss3_keys;
};

// The row of `family`.
const FamilyTraits& traits_of(Family family);

// The glyphs `family` shows, given whether the locale uses UTF-8.
GlyphSet glyphs_for(Family family, bool utf8);

// What the renderer is to draw with on `family`, given whether the locale
// uses UTF-8. Colours are on: monochrome is decided apart from the family.
Profile profile_for(Family family, bool utf8);

}  // namespace term
