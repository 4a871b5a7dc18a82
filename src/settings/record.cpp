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
  r.sec.assign("10    ");
  r.versec.assign("60    ");
  r.flaga.assign(kFlagDefault);
  r.flagb.assign(kFlagDefault);
  r.flagc.assign(kFlagDefault);
  r.flagd.assign(kFlagDefault);
  r.ld_allow.assign("No ");
  r.ld_vonly.assign("Yes");
  r.ld_start.assign("00:00  ");
  r.ld_end.assign("00:00  ");
  r.minit.assign("ATZ                      ");
  r.prefix.assign("ATDP                     ");
  r.suffix.assign(",                        ");
  r.dial_delay.assign("120");
  r.attempts.assign("3");
  r.fail.assign("Yes");
  r.dupes.assign("Yes");
  r.language.assign("English  ");
  r.bbs_board.assign("200");
  r.checks.assign("USERS.BBS");
}

std::array<TextRef, file_line_count> file_lines(Record& r) {
  return {r.carried1.ref(),  r.carried2.ref(), r.minit.ref(),     r.prefix.ref(),
          r.suffix.ref(),    r.sec.ref(),      r.versec.ref(),    r.flaga.ref(),
          r.flagb.ref(),     r.flagc.ref(),    r.flagd.ref(),     r.ld_allow.ref(),
          r.ld_vonly.ref(),  r.ld_start.ref(), r.ld_end.ref(),    r.bbs_board.ref(),
          r.dial_delay.ref(), r.attempts.ref(), r.fail.ref(),     r.dupes.ref(),
          r.checks.ref(),    r.language.ref()};
}

// The record starts from its defaults before anything else runs.
namespace {
struct DefaultsAtStart {
  DefaultsAtStart() { reset(cfg); }
} defaults_at_start;
}  // namespace

}  // namespace settings
