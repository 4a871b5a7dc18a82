#include "terminal/key_table.h"

#include <iterator>

#include "console/key_codes.h"
#include "terminal/key_decoder.h"
#include "text/cp437.h"

namespace term {
namespace {

namespace k = con::keys;
constexpr int up = ext(k::up), down = ext(k::down), left = ext(k::left), right = ext(k::right);
constexpr int home = ext(k::home), end = ext(k::end), ins = ext(k::insert), del = ext(k::del);
constexpr int pgup = ext(k::page_up), pgdn = ext(k::page_down);
constexpr int f1 = ext(k::f1), f2 = ext(k::f2), f3 = ext(k::f3), f4 = ext(k::f4), f5 = ext(k::f5),
              f6 = ext(k::f6), f7 = ext(k::f7), f8 = ext(k::f8), f9 = ext(k::f9), f10 = ext(k::f10),
              f11 = ext(k::f11), f12 = ext(k::f12);

int look_up(std::span<const KeyEntry> table, int from) {
  for (const KeyEntry& e : table) {
    if (e.from == from) return e.key;
  }
  return no_key;
}

// ESC [ n ~: VT220 editing keys and function keys (xterm, VTE, tmux, screen,
// PuTTY, Linux console); 7 and 8 are rxvt's Home and End.
constexpr KeyEntry tilde_keys[] = {
    {1, home}, {2, ins},  {3, del},  {4, end},  {5, pgup}, {6, pgdn},
    {7, home}, {8, end},  {11, f1},  {12, f2},  {13, f3},  {14, f4},
    {15, f5},  {17, f6},  {18, f7},  {19, f8},  {20, f9},  {21, f10},
    {23, f11}, {24, f12},
};

// ESC [ final. A-D, H, F and (with modifiers) P-S are xterm's; a-d are
// rxvt's shifted arrows; @, K, U and V are what BBS terminals send for
// Insert, End, Page Down and Page Up; Z is Shift+Tab.
constexpr KeyEntry csi_finals[] = {
    {'A', up},   {'B', down}, {'C', right}, {'D', left}, {'H', home},
    {'F', end},  {'P', f1},   {'Q', f2},    {'R', f3},   {'S', f4},
    {'a', up},   {'b', down}, {'c', right}, {'d', left}, {'@', ins},
    {'K', end},  {'U', pgdn}, {'V', pgup},  {'Z', k::tab},
};

// ESC O final: cursor and PF keys in application mode, rxvt's Ctrl+arrows,
// PuTTY's VT100+ F5-F12 (T-[), and the keypad in application mode.
constexpr KeyEntry ss3_finals[] = {
    {'A', up},   {'B', down}, {'C', right}, {'D', left}, {'H', home},
    {'F', end},  {'P', f1},   {'Q', f2},    {'R', f3},   {'S', f4},
    {'T', f5},   {'U', f6},   {'V', f7},    {'W', f8},   {'X', f9},
    {'Y', f10},  {'Z', f11},  {'[', f12},   {'a', up},   {'b', down},
    {'c', right}, {'d', left}, {'M', k::enter},  {'j', '*'},  {'k', '+'},
    {'l', ','},  {'m', '-'},  {'n', '.'},   {'o', '/'},  {'p', '0'},
    {'q', '1'},  {'r', '2'},  {'s', '3'},   {'t', '4'},  {'u', '5'},
    {'v', '6'},  {'w', '7'},  {'x', '8'},   {'y', '9'},
};

constexpr KeyEntry linux_finals[] = {
    {'A', f1}, {'B', f2}, {'C', f3}, {'D', f4}, {'E', f5},
};

// The keypad's own codes in the keyboard protocol (57399 up): the digits,
// the operators, Enter, and the editing keys it doubles as.
constexpr int keypad_first = 57399;
constexpr int keypad_keys[] = {
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '.', '/', '*', '-', '+', k::enter, '=', ',',
    left, right, up, down, pgup, pgdn, home, end, ins, del,
};

// The Ctrl bit of the protocol's modifiers, which count from 1 (no modifier).
bool with_ctrl(int modifiers) { return modifiers > 1 && ((modifiers - 1) & 4) != 0; }

int del_key(DelByte means, unsigned char erase_char) {
  switch (means) {
    case DelByte::backspace:
      return k::backspace;
    case DelByte::by_erase_char:
      break;
  }
  return erase_char == 0x7F ? k::backspace : del;
}

}  // namespace

int control_key(unsigned char b, DelByte del_means, unsigned char erase_char) {
  switch (b) {
    case 0x00:  // Ctrl+Space, or the NUL a telnet link puts after CR
      return no_key;
    case 0x03:
      return key_interrupt;
    case 0x1A:
      return key_suspend;
    case '\n':
      return k::enter;
    case 0x7F:
      return del_key(del_means, erase_char);
    default:
      return b;
  }
}

int csi_key(int param, bool bare, unsigned char final_byte, std::span<const KeyEntry> family_bare_keys) {
  if (bare) {
    if (const int key = look_up(family_bare_keys, final_byte); key != no_key) return key;
  }
  const bool tilde_form = final_byte == '~' || final_byte == '^' ||
                          final_byte == '$' ||
                          (final_byte == '@' && param >= 0);
  if (tilde_form) return look_up(tilde_keys, param);
  // F3 with modifiers is ESC [ 1 ; m R; with any other first number it is a
  // cursor position report that came too late to be awaited.
  if (final_byte == 'R' && param > 1) return no_key;
  return look_up(csi_finals, final_byte);
}

int csi_u_key(int code, int modifiers) {
  switch (code) {
    case 27:
      return k::esc;
    case 13:
      return k::enter;
    case 9:
      return k::tab;
    case 127:
      return k::backspace;
    default:
      break;
  }
  if (code >= keypad_first && code < keypad_first + static_cast<int>(std::size(keypad_keys)))
    return keypad_keys[code - keypad_first];
  // Ctrl with a letter, Space or one of @ [ \ ] ^ _ is that key's control
  // byte, as a terminal sends it without the protocol.
  if (with_ctrl(modifiers) && (code == ' ' || (code >= '@' && code <= 0x7E))) {
    return control_key(static_cast<unsigned char>(code & 0x1F), DelByte::backspace, 0x7F);
  }
  if (code >= 0x20 && code < 0x7F) return code;
  const int glyph = code >= 0x80 ? text::unicode_to_cp437(static_cast<char32_t>(code)) : -1;
  return glyph >= 0x80 ? glyph : no_key;
}

int ss3_key(unsigned char final_byte, std::span<const KeyEntry> family_keys) {
  const int key = look_up(family_keys, final_byte);
  return key != no_key ? key : look_up(ss3_finals, final_byte);
}

int linux_fkey(unsigned char final_byte) {
  return look_up(linux_finals, final_byte);
}

}  // namespace term
