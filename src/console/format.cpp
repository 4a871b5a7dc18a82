#include <algorithm>
#include <cstdarg>
#include <cstring>

#include "console/console.h"

namespace con {

namespace {

// One "%s" conversion: its flag, width and precision.
struct Conversion {
  bool left = false;
  int width = 0;
  int precision = -1;  // -1: the whole argument
};

// Widths beyond a screen's worth are held at a bound so the count cannot overflow.
int read_number(const char*& p) {
  int n = 0;
  while (*p >= '0' && *p <= '9') n = std::min(n * 10 + (*p++ - '0'), 9999);
  return n;
}

// Reads the flag, width and precision that follow '%'; leaves p on the conversion letter.
Conversion read_conversion(const char*& p) {
  Conversion conv;
  while (*p == '-') {
    conv.left = true;
    ++p;
  }
  conv.width = read_number(p);
  if (*p == '.') {
    ++p;
    conv.precision = read_number(p);
  }
  return conv;
}

void pad(int n) {
  for (int i = 0; i < n; ++i) putch(' ');
}

void put_string(const char* s, const Conversion& conv) {
  std::size_t len = std::strlen(s);
  if (conv.precision >= 0 && len > static_cast<std::size_t>(conv.precision)) len = conv.precision;
  int fill = conv.width > static_cast<int>(len) ? conv.width - static_cast<int>(len) : 0;
  if (!conv.left) pad(fill);
  for (std::size_t i = 0; i < len; ++i) put_glyph(static_cast<unsigned char>(s[i]));
  if (conv.left) pad(fill);
}

}  // namespace

// The program's formats only ever hold "%s" conversions and "%%"; anything
// else after a '%' is written out as it stands rather than guessed at.
void cprintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      putch(static_cast<unsigned char>(*p));
      continue;
    }
    const char* start = p++;
    Conversion conv = read_conversion(p);
    if (*p == 's') {
      put_string(va_arg(args, const char*), conv);
    } else if (*p == '%' && p == start + 1) {
      putch('%');
    } else {
      for (const char* q = start; q < p; ++q) putch(static_cast<unsigned char>(*q));
      if (!*p) break;
      putch(static_cast<unsigned char>(*p));
    }
  }
  va_end(args);
}

}  // namespace con
