// The settings the editor edits: twenty values of the add-on plus the two
// lines at the top of the file that pass through untouched.
#pragma once

#include <array>

#include "settings/text.h"

namespace settings {

struct Record {
  Text<60> carried1;
  Text<36> carried2;

  Text<7> sec;
  Text<7> versec;
  Text<11> flaga;
  Text<11> flagb;
  Text<11> flagc;
  Text<11> flagd;

  Text<4> ld_allow;
  Text<4> ld_vonly;
  Text<8> ld_start;
  Text<8> ld_end;

  Text<26> minit;
  Text<26> prefix;
  Text<26> suffix;
  Text<4> dial_delay;
  Text<2> attempts;

  Text<4> fail;
  Text<4> dupes;
  Text<10> language;
  Text<4> bbs_board;
  Text<10> checks;
};

// The record every part of the program reads and changes.
extern Record cfg;

// Puts every value back to its built-in default.
void reset(Record& r);

constexpr int file_line_count = 22;

// The record's values in the order of the file's lines.
std::array<TextRef, file_line_count> file_lines(Record& r);

}  // namespace settings
