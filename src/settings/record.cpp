#include "settings/record.h"

namespace settings {

Record cfg;

namespace {
// Eight "no change" positions (byte 0xFE) and two blanks.
constexpr char kFlagDefault[] = "\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE  ";
}  // namespace

void reset(Record& r) {
  r.carried1.assign("");
  r.carried2.assign("");
  r.max_security.assign("10    ");
  r.verify_security.assign("60    ");
  r.flag_a.assign(kFlagDefault);
  r.flag_b.assign(kFlagDefault);
  r.flag_c.assign(kFlagDefault);
  r.flag_d.assign(kFlagDefault);
  r.allow_long_distance.assign("No ");
  r.verify_only.assign("Yes");
  r.long_distance_start.assign("00:00  ");
  r.long_distance_end.assign("00:00  ");
  r.modem_init.assign("ATZ                      ");
  r.dial_prefix.assign("ATDP                     ");
  r.dial_suffix.assign(",                        ");
  r.modem_delay.assign("120");
  r.dial_attempts.assign("3");
  r.logoff_on_fail.assign("Yes");
  r.allow_dupes.assign("Yes");
  r.language.assign("English  ");
  r.message_board.assign("200");
  r.dupe_checks.assign("USERS.BBS");
}

std::array<TextRef, file_line_count> file_lines(Record& r) {
  return {r.carried1.ref(),  r.carried2.ref(), r.modem_init.ref(),     r.dial_prefix.ref(),
          r.dial_suffix.ref(),    r.max_security.ref(),      r.verify_security.ref(),    r.flag_a.ref(),
          r.flag_b.ref(),     r.flag_c.ref(),    r.flag_d.ref(),     r.allow_long_distance.ref(),
          r.verify_only.ref(),  r.long_distance_start.ref(), r.long_distance_end.ref(),    r.message_board.ref(),
          r.modem_delay.ref(), r.dial_attempts.ref(), r.logoff_on_fail.ref(),     r.allow_dupes.ref(),
          r.dupe_checks.ref(),    r.language.ref()};
}

// The record starts from its defaults before anything else runs.
namespace {
struct DefaultsAtStart {
  DefaultsAtStart() { reset(cfg); }
} defaults_at_start;
}  // namespace

}  // namespace settings
