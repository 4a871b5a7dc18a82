// The keys terminals send, by family: which escape sequence or control byte
// is which PC key. Used by the key decoder.
#pragma once

#include "terminal/key_decoder.h"

namespace term {

// A key in these tables: below 0x100 an ordinary key code (or one of the
// negative event codes), ext(scan) an extended key, no_key nothing at all.
constexpr int ext(int scan) { return 0x100 | scan; }
inline constexpr int no_key = -1;

// The key for a control byte or DEL (0x00-0x1F, 0x7F); ESC is not one of them.
int control_key(unsigned char b, const DecoderConfig& config);
// ESC [ param ... final (including the rxvt forms ending in $ ^ @).
int csi_key(int param, unsigned char final_byte);
// ESC O ... final.
int ss3_key(unsigned char final_byte, Family family);
// ESC [ [ final, the Linux console's F1-F5.
int linux_fkey(unsigned char final_byte);

}  // namespace term
