// Any bytes, in any split into reads: the key decoder never crashes and never
// lets a piece of a sequence through as keys of its own.
//
// Input: byte 0 picks the decoder's configuration, byte 1 seeds how the rest
// is cut into reads and how long the pauses between them are; the rest is
// what the terminal sends. The bytes are decoded three ways, whole, one byte
// per read, and in the seeded pieces, always with pauses shorter than the Esc
// timeout, and all three must give the same keys.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "terminal/key_decoder.h"
#include "fuzz_check.h"

namespace {

using term::KeyDecoder;
using term::Millis;

constexpr Millis start = 1000;

// Scan codes of the extended keys a PC keyboard has that the decoder knows:
// F1-F10, Home, Up, PgUp, Left, Right, End, Down, PgDn, Ins, Del, F11, F12.
bool known_scan_code(int code) {
  return (code >= 59 && code <= 68) || code == 71 || code == 72 || code == 73 || code == 75 ||
         code == 77 || (code >= 79 && code <= 83) || code == 133 || code == 134;
}

// One batch as poll() hands it out: every code a key code or one of the
// three events, and every 0 followed in the same batch by the scan code of
// its key.
void check_batch(const std::vector<int>& batch) {
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const int code = batch[i];
    FUZZ_CHECK((code >= 0 && code <= 255) || code == term::key_interrupt || code == term::key_suspend ||
               code == term::key_mouse);
    if (code == 0) {
      FUZZ_CHECK(i + 1 < batch.size() && known_scan_code(batch[i + 1]));
      ++i;
    }
  }
}

// What the bytes gave: the key codes, and the mouse reports in order.
struct Decoded {
  std::vector<int> keys;
  std::vector<term::MouseReport> mice;
  bool operator==(const Decoded&) const = default;
};

// Collects what poll() gives at `now`, checking each batch and that a key
// waiting on the clock is never reported as due when poll() had none. Each
// key_mouse has its report, in the cells a terminal can have.
void poll_into(KeyDecoder& decoder, Millis now, Decoded& got) {
  std::vector<int> batch;
  decoder.poll(now, batch);
  check_batch(batch);
  for (int code : batch) {
    if (code != term::key_mouse) continue;
    const term::MouseReport r = decoder.take_mouse();
    FUZZ_CHECK(r.col >= 1 && r.col <= 9999 && r.row >= 1 && r.row <= 9999);
    got.mice.push_back(r);
  }
  got.keys.insert(got.keys.end(), batch.begin(), batch.end());
  FUZZ_CHECK(decoder.deadline_ms(now) != 0);
}

// Waits out whatever is pending, as the terminal's read loop would, and
// returns the time it ends at. Afterwards nothing waits on the clock.
Millis drain(KeyDecoder& decoder, Millis now, Decoded& keys) {
  for (int round = 0;; ++round) {
    const int wait = decoder.deadline_ms(now);
    if (wait < 0) return now;
    FUZZ_CHECK(round < 4 && wait <= term::sequence_timeout);
    now += wait;
    poll_into(decoder, now, keys);
  }
}

struct Piece {
  std::size_t length;
  Millis pause;  // before this piece, always below the Esc timeout
};

// A small generator, so that one seed byte gives a whole plan of reads.
struct Rng {
  std::uint32_t s;
  std::uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
};

std::vector<Piece> seeded_pieces(std::size_t total, std::uint8_t seed) {
  Rng rng{0x9E3779B9u ^ (seed * 0x01000193u)};
  std::vector<Piece> pieces;
  for (std::size_t left = total; left > 0;) {
    const std::size_t length = std::min<std::size_t>(left, 1 + rng.next() % 6);
    pieces.push_back({length, static_cast<Millis>(rng.next() % term::esc_timeout)});
    left -= length;
  }
  return pieces;
}

// What the Esc key sends under each rule.
std::string_view esc_key_bytes(term::EscKey key) {
  switch (key) {
    case term::EscKey::protocol:
      return "\x1b[27u";
    case term::EscKey::mintty:
      return "\x1bO[";
    case term::EscKey::bare:
      break;
  }
  return "\x1b";
}

// Feeds the bytes in the given reads, polling at each read and once more in
// the pause before the next one, then waits out the end.
Decoded decode(const term::DecoderConfig& config, const std::uint8_t* bytes, const std::vector<Piece>& pieces) {
  KeyDecoder decoder(config);
  Decoded keys;
  Millis now = start;
  for (const Piece& piece : pieces) {
    poll_into(decoder, now + piece.pause / 2, keys);
    now += piece.pause;
    decoder.feed(bytes, piece.length, now);
    poll_into(decoder, now, keys);
    bytes += piece.length;
  }
  const Millis end = drain(decoder, now, keys);

  // Whatever came before, the decoder is back to reading keys afresh: an
  // arrow key and the Esc key, as the terminal sends it, come through as
  // themselves.
  const unsigned char up[] = {0x1B, '[', 'A'};
  Decoded after;
  decoder.feed(up, sizeof up, end);
  poll_into(decoder, end, after);
  const std::string_view esc = esc_key_bytes(config.esc.key);
  decoder.feed(reinterpret_cast<const unsigned char*>(esc.data()), esc.size(), end + 1);
  drain(decoder, end + 1, after);
  FUZZ_CHECK((after.keys == std::vector<int>{0, 72, 0x1B}));
  return keys;
}

// An extended key's two codes count as one key.
std::size_t key_count(const std::vector<int>& codes) {
  return codes.size() - static_cast<std::size_t>(std::count(codes.begin(), codes.end(), 0));
}

// The family from the low three bits, UTF-8 input with 0x08, Backspace as
// the tty's erase character with 0x10, what the Esc key sends from the next
// two bits.
term::DecoderConfig config_from(std::uint8_t b) {
  term::DecoderConfig config;
  config.family = static_cast<term::Family>((b & 0x07) % term::family_count);
  config.utf8 = (b & 0x08) != 0;
  config.erase_char = (b & 0x10) ? 0x08 : 0x7F;
  config.esc.key = static_cast<term::EscKey>(((b >> 5) & 0x03) % 3);
  return config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const term::DecoderConfig config = config_from(data[0]);
  const std::uint8_t seed = data[1];
  const std::uint8_t* bytes = data + 2;
  const std::size_t n = size - 2;

  const Decoded decoded = decode(config, bytes, {{n, 0}});
  const Decoded single = decode(config, bytes, std::vector<Piece>(n, Piece{1, 0}));
  const Decoded pieces = decode(config, bytes, seeded_pieces(n, seed));
  FUZZ_CHECK(single == decoded);
  FUZZ_CHECK(pieces == decoded);
  const std::vector<int>& whole = decoded.keys;

  // No byte gives more than one key, and Ctrl-C and Ctrl-Z are never
  // swallowed; besides their bytes only the keyboard protocol's forms
  // (ESC [ code ; modifiers u) give them.
  FUZZ_CHECK(key_count(whole) <= n);
  const auto protocol_forms = std::count(bytes, bytes + n, 'u');
  const auto interrupts = std::count(whole.begin(), whole.end(), term::key_interrupt);
  const auto ctrl_c = std::count(bytes, bytes + n, 0x03);
  FUZZ_CHECK(interrupts >= ctrl_c && interrupts <= ctrl_c + protocol_forms);
  const auto suspends = std::count(whole.begin(), whole.end(), term::key_suspend);
  const auto ctrl_z = std::count(bytes, bytes + n, 0x1A);
  FUZZ_CHECK(suspends >= ctrl_z && suspends <= ctrl_z + protocol_forms);
  return 0;
}
