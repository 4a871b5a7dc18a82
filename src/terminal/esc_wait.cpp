/*
 * Chooses how long a lone ESC is waited on, and reads the operator's wait from text.
 */
#include "terminal/esc_wait.h"

#include <algorithm>

namespace term {

bool remote(const Link& link) {
  return link.ssh || link.board || (link.round_trip && *link.round_trip > local_round_trip_max);
}

Millis esc_wait(const Link& link) {
  if (link.chosen) return *link.chosen;
  if (!remote(link)) return esc_timeout;
  // A 200 ms round trip gives 600 ms; a remote link whose question went unanswered gives 0, raised
  // to 400.
  return std::clamp<Millis>(3 * link.round_trip.value_or(0), remote_wait_min, remote_wait_max);
}

std::optional<Millis> wait_from_text(const char* text) {
  if (text == nullptr || *text == '\0') return std::nullopt;
  Millis ms = 0;
  for (const char* c = text; *c; ++c) {
    if (*c < '0' || *c > '9') return std::nullopt;
    ms = ms * 10 + (*c - '0');
    // Checking after each digit stops the sum before it can overflow: "10001" fails at its fifth
    // digit.
    if (ms > chosen_wait_max) return std::nullopt;
  }
  return ms;
}

}  // namespace term
