// The keys terminals send: which escape sequence or control byte is which PC
// key. What differs between families comes in as arguments from their rows
// (families.h). Used by the key decoder.
#pragma once

#include <span>

namespace term {

// A key in these tables: below 0x100 an ordinary key code (or one of the
// negative event codes), ext(scan) an extended key, no_key nothing at all.
constexpr int ext(int scan) { return 0x100 | scan; }
inline constexpr int no_key = -1;

// One key of a table: what the terminal sends (a final byte, or the
// parameter of the ~ forms) and the key it is.
struct KeyEntry {
  int from;
  int key;
};

// What the DEL byte (0x7F) means on a terminal.
enum class DelByte {
  backspace,      // VT-like terminals send DEL for Backspace
  by_erase_char,  // Backspace when the tty's erase character is DEL, else Delete
};

// The key for a control byte or DEL (0x00-0x1F, 0x7F); ESC is not one of them.
int control_key(unsigned char b, DelByte del_means, unsigned char erase_char);
// ESC [ param ... final (including the rxvt forms ending in $ ^ @); `bare`
// when it came without any parameter, when the family's own keys are looked
// up first.
int csi_key(int param, bool bare, unsigned char final_byte, std::span<const KeyEntry> family_bare_keys);
// ESC [ code ; modifiers u, the keyboard protocol's form (modifiers -1 when
// absent): a key by its Unicode code or the protocol's own number.
int csi_u_key(int code, int modifiers);
// ESC O ... final, from the family's own keys first, then the common ones.
int ss3_key(unsigned char final_byte, std::span<const KeyEntry> family_keys);
// ESC [ [ final, the Linux console's F1-F5.
int linux_fkey(unsigned char final_byte);

}  // namespace term
