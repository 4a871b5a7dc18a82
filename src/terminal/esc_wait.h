// How long a lone ESC is waited on before it is taken for the Esc key, from
// what is known of the link to the terminal. The bytes of one key leave the
// terminal together, but a remote link may hand them over apart: SSH with
// jitter, a telnet door, a board that relays each byte. A wait shorter than
// the gap reads the key as Esc and its tail as typing.
//
// The rule: what the operator chose (--esc-delay, else ESCDELAY), else on a
// local terminal `esc_timeout`, else on a remote one three round trips of
// the start-up question, at least `remote_wait_min` and at most
// `remote_wait_max`. A terminal is remote when SSH is in the environment,
// when it is of a board family (reached through a door), or when the
// start-up question took longer than `local_round_trip_max` to be answered.
#pragma once

#include <optional>
#include <string_view>

#include "terminal/key_decoder.h"

namespace term {

// A local terminal answers within a few milliseconds, even a busy one; a
// remote link takes longer than this.
inline constexpr Millis local_round_trip_max = 50;
// Linux retransmits a lost segment after 200 ms at the soonest, so a key
// split by one loss comes that much late and a round trip more; 400 ms
// covers that on links up to 200 ms across.
inline constexpr Millis remote_wait_min = 400;
// The longest: one second, as curses programs wait by default.
inline constexpr Millis remote_wait_max = 1000;
// The longest wait the operator may choose.
inline constexpr Millis chosen_wait_max = 10000;

struct Link {
  bool ssh = false;    // SSH_CONNECTION or SSH_TTY set
  bool board = false;  // a board terminal family
  std::optional<Millis> round_trip;  // the start-up question's, when it was answered
  std::optional<Millis> chosen;      // the operator's wait
};

bool remote(const Link& link);
Millis esc_wait(const Link& link);

// A wait as the operator writes it: decimal milliseconds, 0 to
// `chosen_wait_max`. Nothing for anything else, or for null.
std::optional<Millis> wait_from_text(const char* text);

}  // namespace term
