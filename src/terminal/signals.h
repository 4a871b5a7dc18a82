// The signals a full-screen program must answer, so that the terminal is
// never left raw: an ending signal (TERM, HUP, INT, QUIT) is handed to the key
// loop when it waits, and otherwise restores and exits with 128 + the
// signal at once; every other signal whose default action ends the process
// (crashes, SIGPIPE, SIGXFSZ, SIGUSR1, the real-time signals, ...) restores
// and then dies as it would have; one ignored at start stays ignored; a stop
// restores first; a continue or a window resize is noted for the key loop,
// which is woken through a pipe.
#pragma once

namespace term::signals {

// Answers the signals, keeping the handlers found for uninstall.
void install();
// Gives back the handlers install found (the wake pipe stays for the next
// install).
void uninstall();

// Readable once a resize or a continue has happened.
int wake_fd();
// Empties the wake pipe; call it before taking the events, so that one
// arriving afterwards wakes the next wait.
void drain_wake();

// Each reports whether the event happened since the last call.
bool take_resized();
bool take_resumed();

// Brackets the key loop's wait for input: an ending signal that comes
// within is noted instead of ending the process.
void set_waiting(bool waiting);
// The ending signal noted while waiting, once; 0 when none came.
int take_ended();

// Restores the terminal and stops the process as Ctrl-Z would in a cooked
// terminal; returns once the process is continued.
void suspend();

}  // namespace term::signals
