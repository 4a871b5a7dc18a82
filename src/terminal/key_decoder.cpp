#include "terminal/key_decoder.h"

#include <algorithm>

#include "terminal/key_table.h"
#include "text/cp437.h"

namespace term {
namespace {

constexpr unsigned char esc = 0x1B;
// No key has a larger parameter (the keyboard protocol's keypad codes reach
// 57427); stops overflow.
constexpr int max_param = 99999;
constexpr int max_mouse = 9999;  // no terminal has more columns or rows

bool is_final(unsigned char b) { return b >= 0x40 && b <= 0x7E; }
bool is_param(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
bool is_intermediate(unsigned char b) { return b >= 0x20 && b <= 0x2F; }

}  // namespace

KeyDecoder::KeyDecoder(DecoderConfig config)
    : config_(config),
      family_(traits_of(config.family)),
      input_(config.charset ? *config.charset : glyphs_for(config.family, config.utf8)) {}

void KeyDecoder::feed(const unsigned char* bytes, std::size_t n, Millis now) {
  if (n == 0) return;
  // What was pending may have run out before these bytes came.
  expire(now);
  const std::size_t from = swallow_tail(bytes, n, now) ? 1 : 0;
  last_ = now;
  for (std::size_t i = from; i < n; ++i) step(bytes[i]);
}

// A [ soon after an Esc given by the wait starts the rest of the key the
// link split off: read to its end and dropped, never typed. So does an O
// that comes with more bytes; an O alone is a key typed after Esc (the
// Modem item's hot key), as likely as a tail when the wait is long.
bool KeyDecoder::swallow_tail(const unsigned char* bytes, std::size_t n, Millis now) {
  const unsigned char first = bytes[0];
  const bool tail = state_ == State::ground && now < tail_end_ && (first == '[' || (first == 'O' && n > 1));
  tail_end_ = -1;
  if (!tail) return false;
  seq_ = Sequence{first == '[' ? Intro::csi : Intro::ss3};
  seq_.odd = true;
  state_ = State::sequence;
  return true;
}

void KeyDecoder::poll(Millis now, std::vector<int>& out) {
  expire(now);
  out.insert(out.end(), ready_.begin(), ready_.end());
  ready_.clear();
}

int KeyDecoder::deadline_ms(Millis now) const {
  if (!ready_.empty()) return 0;
  Millis limit;
  switch (state_) {
    case State::escape:
      limit = config_.esc.own_sequence() ? sequence_timeout : config_.esc.wait;
      break;
    case State::sequence:
      limit = sequence_timeout;
      break;
    default:
      return -1;
  }
  return static_cast<int>(std::clamp<Millis>(last_ + limit - now, 0, limit));
}

MouseReport KeyDecoder::take_mouse() {
  const MouseReport report = mice_.front();
  mice_.pop_front();
  return report;
}

void KeyDecoder::expire(Millis now) {
  const EscRule& rule = config_.esc;
  if (state_ == State::escape && rule.own_sequence()) {
    // The Esc key has its own sequence: a bare ESC is a stray, dropped once
    // nothing has followed it for as long as a sequence may take.
    if (now - last_ >= sequence_timeout) {
      meta_ = false;
      state_ = State::ground;
    }
  } else if (state_ == State::escape && now - last_ >= rule.wait) {
    if (meta_) emit(esc);
    emit(esc);
    meta_ = false;
    state_ = State::ground;
    tail_end_ = last_ + 2 * rule.wait;  // one more wait after the Esc was decided
  } else if (state_ == State::sequence && now - last_ >= sequence_timeout) {
    state_ = State::ground;
  }
}

void KeyDecoder::step(unsigned char b) {
  switch (state_) {
    case State::ground:
      on_ground(b);
      break;
    case State::escape:
      on_escape(b);
      break;
    case State::sequence:
      on_sequence(b);
      break;
    case State::utf8:
      on_utf8(b);
      break;
  }
}

void KeyDecoder::on_ground(unsigned char b) {
  const bool lf_after_cr = after_cr_ && b == '\n';
  after_cr_ = b == '\r';
  if (b == esc) {
    state_ = State::escape;
  } else if (b >= 0x80) {
    on_high_byte(b);
  } else if (b < 0x20 || b == 0x7F) {
    if (!lf_after_cr) emit(control_key(b, family_.del, config_.erase_char));
  } else {
    emit(b);
  }
}

void KeyDecoder::on_escape(unsigned char b) {
  if (b == '[' || b == 'O') {
    // Alt with a key that sends a sequence: the key alone.
    meta_ = false;
    seq_ = Sequence{b == '[' ? Intro::csi : Intro::ss3};
    state_ = State::sequence;
  } else if (b == esc) {
    // Three ESCs in a row: the first can no longer be Alt, so it is Esc.
    if (meta_) emit(esc);
    meta_ = true;
  } else {
    // Alt+key: the key alone; an ESC before it was the Esc key.
    if (meta_) emit(esc);
    meta_ = false;
    state_ = State::ground;
    on_ground(b);
  }
}

void KeyDecoder::on_sequence(unsigned char b) {
  const bool fresh = bare() && !seq_.odd;
  if (seq_.intro == Intro::csi && b == '[' && fresh) {
    seq_.intro = Intro::linux_fkey;
  } else if (seq_.intro == Intro::csi && b == '<' && fresh) {
    seq_.intro = Intro::sgr_mouse;
  } else if (seq_.intro == Intro::sgr_mouse && b >= '0' && b <= '9') {
    int& field = seq_.mouse[static_cast<std::size_t>(seq_.mouse_field)];
    field = std::min(field * 10 + (b - '0'), max_mouse);
  } else if (seq_.intro == Intro::sgr_mouse && b == ';') {
    if (++seq_.mouse_field > 2) {
      seq_.mouse_field = 2;
      seq_.odd = true;  // more fields than a report has
    }
  } else if (b >= '0' && b <= '9') {
    if (!seq_.sub && seq_.field < 2) {
      int& p = seq_.field == 0 ? seq_.param : seq_.mods;
      p = std::min(std::max(p, 0) * 10 + (b - '0'), max_param);
    }
  } else if (b == ';') {
    seq_.field = std::min(seq_.field + 1, 2);
    seq_.sub = false;
  } else if (b == ':') {
    seq_.sub = true;
  } else if (is_param(b)) {
    seq_.odd = true;  // < = > ? open private sequences, never keys
  } else if (b == '$' && seq_.intro == Intro::csi && seq_.param >= 0) {
    finish_sequence(b);  // rxvt's Shift+key form, ESC [ 2 $
  } else if (is_intermediate(b)) {
    seq_.odd = true;
  } else if (is_final(b)) {
    finish_sequence(b);
  } else {
    // Not part of any sequence: the one read so far is dropped and the byte
    // counts on its own (ESC starts afresh).
    state_ = State::ground;
    on_ground(b);
  }
}

void KeyDecoder::finish_sequence(unsigned char final_byte) {
  state_ = State::ground;
  if (seq_.odd) return;
  switch (seq_.intro) {
    case Intro::csi:
      emit(final_byte == 'u' ? csi_u_key(seq_.param, seq_.mods)
                             : csi_key(seq_.param, bare(), final_byte, family_.bare_csi_keys));
      break;
    case Intro::ss3:
      emit(final_byte == '[' && config_.esc.key == EscKey::mintty ? esc : ss3_key(final_byte, family_.ss3_keys));
      break;
    case Intro::linux_fkey:
      // The console sends these bare; with parameters they are something else.
      if (bare()) emit(linux_fkey(final_byte));
      break;
    case Intro::sgr_mouse:
      finish_mouse(final_byte);
      break;
  }
}

// The button field: the low two bits name the button, 4, 8 and 16 are
// modifiers, 32 motion, 64 the wheel. A release ends in m instead of M.
void KeyDecoder::finish_mouse(unsigned char final_byte) {
  const auto [code, col, row] = seq_.mouse;
  if (final_byte != 'M' || seq_.mouse_field != 2 || col < 1 || row < 1 || (code & 32)) return;
  using Kind = con::MouseEvent::Kind;
  const int button = code & 3;
  Kind kind;
  if (code & 64) {
    if (button > 1) return;
    kind = button == 0 ? Kind::wheel_up : Kind::wheel_down;
  } else {
    if (button != 0) return;
    kind = Kind::click;
  }
  mice_.push_back({kind, col, row});
  ready_.push_back(key_mouse);
}

void KeyDecoder::on_high_byte(unsigned char b) {
  if (input_ == GlyphSet::cp437) {
    emit(b);
    return;
  }
  if (input_ == GlyphSet::ascii) return;
  // A stray continuation byte or a lead byte no character has is dropped.
  if (utf8_.start(b)) state_ = State::utf8;
}

void KeyDecoder::on_utf8(unsigned char b) {
  switch (utf8_.next(b)) {
    case text::Utf8Reader::Step::more:
      return;
    case text::Utf8Reader::Step::broken:
      // The character is broken off; the byte may well start the next one.
      state_ = State::ground;
      on_ground(b);
      return;
    case text::Utf8Reader::Step::done:
      state_ = State::ground;
      break;
  }
  const int key = text::unicode_to_cp437(utf8_.code());
  if (key >= 0x80) emit(key);
}

void KeyDecoder::emit(int key) {
  if (key == no_key) return;
  if (key >= 0x100) {
    ready_.push_back(0);
    ready_.push_back(key & 0xFF);
  } else {
    ready_.push_back(key);
  }
}

}  // namespace term
