// How a step of replacing a file ended, and why a file may not be replaced
// at all.
#pragma once

#include <sys/types.h>

#include <string>

namespace posix {

// Error 0 and no refusal when the step went through; otherwise the
// system's error number, or the refusal with what it names. `in_folder`: no
// file could be made in the folder at all, so the fault is the folder's
// (the file itself may well be writable).
struct ReplaceStatus {
  enum class Refusal {
    none,
    untrusted_link,  // `subject` is a link owned by `owner` in a folder others may write in
    not_regular,     // `subject` is a device, FIFO, socket or folder (`mode` tells which)
    not_writable,    // the user may not write `subject` (`mode`, `owner`)
    lock_busy,       // another process held the folder's lock past the time allowed
  };
  int error = 0;
  bool in_folder = false;
  Refusal refusal = Refusal::none;
  std::string subject = {};
  uid_t owner = 0;
  mode_t mode = 0;
  bool ok() const { return error == 0 && refusal == Refusal::none; }
};

}  // namespace posix
