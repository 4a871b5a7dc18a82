// The settings the editor edits: twenty values of the add-on plus the two
// lines at the top of the file that pass through untouched.
#pragma once

#include <array>
#include <utility>

#include "settings/text.h"

namespace settings {

struct Record {
  Text<60> carried1;
  Text<36> carried2;

  Text<7> max_security;
  Text<7> verify_security;
  Text<11> flag_a;
  Text<11> flag_b;
  Text<11> flag_c;
  Text<11> flag_d;

  Text<4> allow_long_distance;
  Text<4> verify_only;
  Text<8> long_distance_start;
  Text<8> long_distance_end;

  Text<26> modem_init;
  Text<26> dial_prefix;
  Text<26> dial_suffix;
  Text<4> modem_delay;
  Text<2> dial_attempts;

  Text<4> logoff_on_fail;
  Text<4> allow_dupes;
  Text<10> language;
  Text<4> message_board;
  Text<10> dupe_checks;
};

// The record every part of the program reads and changes.
extern Record cfg;

// Puts every value back to its built-in default (settings/catalog.h).
void reset(Record& r);

constexpr int file_line_count = 22;

// The record's values in the order of the file's lines.
std::array<TextRef, file_line_count> file_lines(Record& r);

// Whether both records hold the same bytes on every line.
bool same_values(Record& a, Record& b);

}  // namespace settings
