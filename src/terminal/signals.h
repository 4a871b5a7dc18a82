// The signals a full-screen program must answer, so that the terminal is
// never left raw: ending signals restore and exit with 128 + the signal,
// crashes restore and then die as they would have, a stop restores first,
// and a continue or a window resize is noted for the key loop, which is
// woken through a pipe.
#pragma once

namespace term::signals {

void install();
// Back to the default handlers (the wake pipe stays for the next install).
void uninstall();

// Readable once a resize or a continue has happened.
int wake_fd();
// Empties the wake pipe; call it before taking the events, so that one
// arriving afterwards wakes the next wait.
void drain_wake();

// Each reports whether the event happened since the last call.
bool take_resized();
bool take_resumed();

// Restores the terminal and stops the process as Ctrl-Z would in a cooked
// terminal; returns once the process is continued.
void suspend();

}  // namespace term::signals
