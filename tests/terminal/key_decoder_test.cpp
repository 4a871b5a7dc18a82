#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using term::DecoderConfig;
using term::Family;
using term::KeyDecoder;
using term::Millis;
using Keys = std::vector<int>;

const Keys up{0, 72}, down{0, 80}, left{0, 75}, right{0, 77};
const Keys home{0, 71}, end{0, 79}, ins{0, 82}, del{0, 83};
const Keys pgup{0, 73}, pgdn{0, 81};
const Keys f1{0, 59}, f2{0, 60}, f3{0, 61}, f4{0, 62}, f5{0, 63}, f6{0, 64},
    f7{0, 65}, f8{0, 66}, f9{0, 67}, f10{0, 68}, f11{0, 133}, f12{0, 134};
const Keys bs{8}, enter{13}, tab{9}, escape{27};

std::string esc(const std::string& rest) { return "\x1b" + rest; }

Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const DecoderConfig xterm{Family::xterm, true, 0x7F, {}};
const DecoderConfig bbs{Family::bbs, true, 0x7F, {}};
// Every family that speaks the VT dialects.
const DecoderConfig vt_families[] = {
    {Family::xterm, true, 0x7F, {}},
    {Family::linux_console, true, 0x7F, {}},
    {Family::screen, true, 0x7F, {}},
    {Family::unknown, true, 0x7F, {}},
};

// Feeds `bytes` as the given reads, one millisecond apart, and takes the keys
// complete at the last byte: a whole key must never wait for the clock.
Keys decode_reads(const DecoderConfig& config,
                  const std::vector<std::string>& reads) {
  KeyDecoder d(config);
  Millis now = 0;
  Keys out;
  for (const std::string& r : reads) {
    d.feed(reinterpret_cast<const unsigned char*>(r.data()), r.size(), ++now);
    d.poll(now, out);
  }
  return out;
}

// The keys for `bytes` fed one at a time; checked to be the same when the
// bytes come in one read, or in any two reads.
Keys decode(const DecoderConfig& config, const std::string& bytes) {
  std::vector<std::string> singles;
  for (char c : bytes) singles.emplace_back(1, c);
  const Keys keys = decode_reads(config, singles);
  EXPECT_EQ(decode_reads(config, {bytes}), keys) << "in one read";
  for (std::size_t cut = 1; cut < bytes.size(); ++cut) {
    EXPECT_EQ(decode_reads(config, {bytes.substr(0, cut), bytes.substr(cut)}),
              keys)
        << "split after byte " << cut;
  }
  return keys;
}

struct Case {
  std::string bytes;
  Keys keys;
};

std::string shown(const std::string& bytes) {
  std::string s;
  for (unsigned char c : bytes) {
    if (c == 0x1B) {
      s += "ESC ";
    } else if (c < 0x20 || c >= 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X> ", c);
      s += hex;
    } else {
      s += static_cast<char>(c);
      s += ' ';
    }
  }
  return s;
}

void expect_cases(const DecoderConfig& config, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(decode(config, c.bytes), c.keys)
        << shown(c.bytes) << "(family " << static_cast<int>(config.family)
        << ")";
  }
}

TEST(KeyDecoder, VtKeysInEveryVtFamily) {
  const std::vector<Case> cases = {
      // xterm, VTE: normal and application cursor mode
      {esc("[A"), up}, {esc("[B"), down}, {esc("[C"), right}, {esc("[D"), left},
      {esc("OA"), up}, {esc("OB"), down}, {esc("OC"), right}, {esc("OD"), left},
      {esc("[H"), home}, {esc("[F"), end}, {esc("OH"), home}, {esc("OF"), end},
      {esc("[2~"), ins}, {esc("[3~"), del}, {esc("[5~"), pgup}, {esc("[6~"), pgdn},
      {esc("OP"), f1}, {esc("OQ"), f2}, {esc("OR"), f3}, {esc("OS"), f4},
      {esc("[15~"), f5}, {esc("[17~"), f6}, {esc("[18~"), f7},
      {esc("[19~"), f8}, {esc("[20~"), f9}, {esc("[21~"), f10},
      {esc("[23~"), f11}, {esc("[24~"), f12},
      // tmux, screen, PuTTY, Linux console
      {esc("[1~"), home}, {esc("[4~"), end},
      {esc("[11~"), f1}, {esc("[12~"), f2}, {esc("[13~"), f3}, {esc("[14~"), f4},
      {esc("[[A"), f1}, {esc("[[B"), f2}, {esc("[[C"), f3}, {esc("[[D"), f4},
      {esc("[[E"), f5},
      // cons25's F1-F4 belong to the board family: here ESC [ M would start
      // an old mouse report, and bare N and O are nothing
      {esc("[M") + "x", {'x'}}, {esc("[N") + esc("[O") + "x", {'x'}},
      // PuTTY's VT100+ function keys
      {esc("OT"), f5}, {esc("OY"), f10}, {esc("OZ"), f11}, {esc("O["), f12},
      // rxvt
      {esc("[7~"), home}, {esc("[8~"), end},
      // keypad in application mode
      {esc("OM"), enter}, {esc("Op"), {'0'}}, {esc("Oy"), {'9'}},
      {esc("Oj"), {'*'}}, {esc("Om"), {'-'}},
  };
  for (const DecoderConfig& config : vt_families) expect_cases(config, cases);
}

TEST(KeyDecoder, ModifiedKeysGiveThePlainKey) {
  const std::vector<Case> cases = {
      // xterm: ; modifier
      {esc("[1;5A"), up}, {esc("[1;2B"), down}, {esc("[1;3C"), right},
      {esc("[1;8D"), left}, {esc("[1;5H"), home}, {esc("[1;2F"), end},
      {esc("[3;2~"), del}, {esc("[2;5~"), ins}, {esc("[5;3~"), pgup},
      {esc("[6;6~"), pgdn}, {esc("[1;2P"), f1}, {esc("[1;3R"), f3}, {esc("[1;5S"), f4},
      {esc("[15;2~"), f5}, {esc("[19;5~"), f8}, {esc("[21;7~"), f10},
      {esc("[24;2~"), f12}, {esc("O5A"), up}, {esc("O2P"), f1},
      // rxvt: Shift ESC [ a / $, Ctrl ESC O a / ^, Ctrl+Shift @
      {esc("[a"), up}, {esc("[b"), down}, {esc("[c"), right}, {esc("[d"), left},
      {esc("Oa"), up}, {esc("Od"), left}, {esc("[3$"), del}, {esc("[2^"), ins},
      {esc("[5^"), pgup}, {esc("[7$"), home}, {esc("[11^"), f1},
      {esc("[2@"), ins},
      // Shift+Tab
      {esc("[Z"), tab},
      // Alt, as ESC before the key or before its sequence
      {esc("x"), {'x'}}, {esc("\r"), enter}, {esc(esc("[A")), up},
      {esc(esc("OP")), f1}, {esc(esc("[3;3~")), del},
  };
  for (const DecoderConfig& config : vt_families) expect_cases(config, cases);
}

// The keyboard protocol's ESC [ code ; modifiers u (and the forms with
// sub-parameters), for the keys the editor reads; modifiers other than Ctrl
// are dropped, Ctrl with a letter is its control byte.
TEST(KeyDecoder, KeyboardProtocolKeys) {
  const std::vector<Case> cases = {
      {esc("[27u"), escape}, {esc("[27;1u"), escape}, {esc("[27;2u"), escape},
      {esc("[27;5u"), escape}, {esc("[27:27u"), escape},
      {esc("[13u"), enter}, {esc("[13;2u"), enter}, {esc("[13;5u"), enter},
      {esc("[9u"), tab}, {esc("[9;2u"), tab}, {esc("[127u"), bs}, {esc("[127;3u"), bs},
      // Ctrl-C and Ctrl-Z, and Ctrl with Shift, Alt or Caps Lock besides
      {esc("[99;5u"), {term::key_interrupt}}, {esc("[122;5u"), {term::key_suspend}},
      {esc("[99;6u"), {term::key_interrupt}}, {esc("[122;7u"), {term::key_suspend}},
      {esc("[99;69u"), {term::key_interrupt}}, {esc("[99:67;5u"), {term::key_interrupt}},
      {esc("[99;5:1u"), {term::key_interrupt}},
      {esc("[97;5u"), {0x01}}, {esc("[115;5u"), {0x13}}, {esc("[91;5u"), escape},
      {esc("[32;5u"), {}},
      // Alt (or Shift) with a character: the character
      {esc("[120;3u"), {'x'}}, {esc("[49;3u"), {'1'}}, {esc("[120;2u"), {'x'}},
      {esc("[233;3u"), {0x82}},  // e acute, code page 437's 0x82
      // the keypad's own codes
      {esc("[57399u"), {'0'}}, {esc("[57408u"), {'9'}}, {esc("[57409u"), {'.'}},
      {esc("[57413u"), {'+'}}, {esc("[57414u"), enter}, {esc("[57418u"), right},
      {esc("[57419u"), up}, {esc("[57426u"), del}, {esc("[57427u"), {}},
      // keys whose code no key of ours has, and the cursor restore (no code)
      {esc("[57441u"), {}}, {esc("[u"), {}}, {esc("[9999999u"), {}},
  };
  for (const DecoderConfig& config : vt_families) expect_cases(config, cases);
}

TEST(KeyDecoder, BbsTerminalKeys) {
  expect_cases(bbs, {
      {esc("[A"), up}, {esc("[B"), down}, {esc("[C"), right}, {esc("[D"), left},
      {esc("[H"), home}, {esc("[K"), end}, {esc("[V"), pgup}, {esc("[U"), pgdn},
      {esc("[@"), ins}, {"\x7f", bs}, {"\b", bs}, {esc("[Z"), tab},
      // CTerm's function keys, plain and with Shift, Alt or Ctrl
      {esc("[11~"), f1}, {esc("[12~"), f2}, {esc("[13~"), f3}, {esc("[14~"), f4},
      {esc("[15~"), f5}, {esc("[17~"), f6}, {esc("[18~"), f7}, {esc("[19~"), f8},
      {esc("[20~"), f9}, {esc("[21~"), f10}, {esc("[23~"), f11}, {esc("[24~"), f12},
      {esc("[11;2~"), f1}, {esc("[17;3~"), f6}, {esc("[24;5~"), f12},
      // other PC-ANSI clients' F1-F10
      {esc("OP"), f1}, {esc("OQ"), f2}, {esc("OR"), f3}, {esc("OS"), f4},
      {esc("Ot"), f5}, {esc("Ou"), f6}, {esc("Ov"), f7}, {esc("Ol"), f8},
      {esc("Ow"), f9}, {esc("Ox"), f10},
      // cons25 and SCO-ANSI consoles' F1-F4; with parameters, xterm's forms
      {esc("[M"), f1}, {esc("[N"), f2}, {esc("[O"), f3}, {esc("[P"), f4},
      {esc("[1;2P"), f1}, {esc("[1;5S"), f4},
      // the Linux console's forms, for a board on its console
      {esc("[[A"), f1}, {esc("[[B"), f2}, {esc("[[C"), f3}, {esc("[[D"), f4},
      // code page 437 comes as it is, never taken for UTF-8
      {"\xb0\xfe\xcd", {0xB0, 0xFE, 0xCD}},
      {"\xc3\xa9", {0xC3, 0xA9}},
      {"\x80\x9b", {0x80, 0x9B}},
  });
}

TEST(KeyDecoder, BackspaceAndDeleteByFamily) {
  struct Rule {
    Family family;
    unsigned char erase;
    std::string byte;
    Keys keys;
  };
  const Rule rules[] = {
      {Family::xterm, 0x7F, "\x7f", bs},         {Family::xterm, 0x7F, "\b", bs},
      {Family::xterm, 0x08, "\x7f", bs},         {Family::linux_console, 0x7F, "\x7f", bs},
      {Family::linux_console, 0x7F, "\b", bs},   {Family::screen, 0x7F, "\x7f", bs},
      {Family::screen, 0x7F, "\b", bs},          {Family::bbs, 0x7F, "\x7f", bs},
      {Family::bbs, 0x7F, "\b", bs},             {Family::bbs, 0x08, "\x7f", bs},
      {Family::unknown, 0x7F, "\x7f", bs},       {Family::unknown, 0x7F, "\b", bs},
      {Family::unknown, 0x08, "\x7f", del},      {Family::unknown, 0x08, "\b", bs},
  };
  for (const Rule& r : rules) {
    EXPECT_EQ(decode({r.family, true, r.erase, {}}, r.byte), r.keys)
        << "family " << static_cast<int>(r.family) << " erase "
        << int(r.erase) << " byte " << shown(r.byte);
  }
}

TEST(KeyDecoder, PlainAndControlKeys) {
  const std::vector<Case> cases = {
      {"aZ 9~", {'a', 'Z', ' ', '9', '~'}},
      {"\r", enter},
      {"\n", enter},
      {"\r\n", enter},              // one Enter, not two
      {"\r\n\r\n", enter + enter},
      {"\r\r", enter + enter},
      {"\n\n", enter + enter},
      {"\n\r", enter + enter},
      {"\ra\n", enter + Keys{'a'} + enter},
      {std::string("\r\0", 2), enter},  // telnet's CR NUL
      {std::string("a\0b", 3), {'a', 'b'}},
      {"\t", tab},
      {"\x01\x13\x11\x1c", {1, 0x13, 0x11, 0x1C}},
      {"a\x03" "b", {'a', term::key_interrupt, 'b'}},
      {"a\x1a" "b", {'a', term::key_suspend, 'b'}},
      {esc("[A") + "\x03", up + Keys{term::key_interrupt}},
  };
  expect_cases(xterm, cases);
  expect_cases(bbs, cases);
}

TEST(KeyDecoder, UnknownSequencesAreSwallowedWhole) {
  // Each is followed by x, which must come through alone.
  const std::string junk[] = {
      esc("[99~"),           esc("[0~"),           esc("[~"),
      esc("[200~"),          esc("[201~"),         esc("[27;5;13~"),
      esc("[?1u"),           esc("[?1;2c"),        esc("[>0;95;0c"),
      esc("[E"),
      esc("[G"),             esc("[1;5E"),         esc("[ q"),
      esc("[1 q"),           esc("[[Z"),           esc("[[1;2A"),
      esc("Oz"),             esc("O!A"),           esc("[?25A"),
      // cursor position reports that came after their wait (F3 with
      // modifiers is ESC [ 1 ; m R)
      esc("[2;3R"),          esc("[25;80R"),
      // parameters too large for any key, which must not wrap round to one
      esc("[4294967299~"),   esc("[18446744073709551619~"),
      esc("[") + std::string(300, '7') + "~",
  };
  for (const DecoderConfig& config : vt_families) {
    for (const std::string& j : junk) {
      EXPECT_EQ(decode(config, j + "x"), Keys{'x'}) << shown(j);
    }
  }
}

// Mouse reports: the left button's press and the wheel come out as
// key_mouse in their place among the keys, with the report to take; every
// other report is read whole and dropped.
TEST(KeyDecoder, SgrMouseReports) {
  using Kind = con::MouseEvent::Kind;
  using term::MouseReport;
  struct Report {
    std::string bytes;
    Keys keys;
    std::vector<MouseReport> reports;
  };
  const Keys m{term::key_mouse};
  const Report cases[] = {
      {esc("[<0;10;5M"), m, {{Kind::click, 10, 5}}},
      {esc("[<64;3;4M"), m, {{Kind::wheel_up, 3, 4}}},
      {esc("[<65;120;40M"), m, {{Kind::wheel_down, 120, 40}}},
      {esc("[<4;1;1M") + esc("[<16;2;2M"), m + m, {{Kind::click, 1, 1}, {Kind::click, 2, 2}}},
      {"a" + esc("[<0;7;9M") + "b", Keys{'a'} + m + Keys{'b'}, {{Kind::click, 7, 9}}},
      {esc("[<0;300;99999M"), m, {{Kind::click, 300, 9999}}},
      // dropped: a release, motion, the middle and right buttons, fields
      // missing or too many, a position of 0, another final byte
      {esc("[<0;10;5m") + "x", {'x'}, {}},
      {esc("[<32;10;5M") + "x", {'x'}, {}},
      {esc("[<1;10;5M") + esc("[<2;10;5M") + "x", {'x'}, {}},
      {esc("[<66;10;5M") + "x", {'x'}, {}},
      {esc("[<0;10M") + esc("[<0;1;2;3M") + "x", {'x'}, {}},
      {esc("[<0;0;5M") + esc("[<0;5;0M") + "x", {'x'}, {}},
      {esc("[<0;10;5~") + esc("[<0;10?5M") + "x", {'x'}, {}},
  };
  for (const DecoderConfig& config : {xterm, bbs, vt_families[1], vt_families[2]}) {
    for (const Report& c : cases) {
      EXPECT_EQ(decode(config, c.bytes), c.keys) << shown(c.bytes);
      KeyDecoder d(config);
      d.feed(reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), 1);
      Keys keys;
      d.poll(1, keys);
      std::vector<MouseReport> reports;
      for (int k : keys) {
        if (k == term::key_mouse) reports.push_back(d.take_mouse());
      }
      EXPECT_EQ(reports, c.reports) << shown(c.bytes);
    }
  }
}

TEST(KeyDecoder, CharsetChosenByTheOperatorOverridesFamilyAndLocale) {
  using term::GlyphSet;
  expect_cases({Family::xterm, true, 0x7F, GlyphSet::cp437}, {{"\xc3\xa9", {0xC3, 0xA9}}});
  expect_cases({Family::bbs, false, 0x7F, GlyphSet::utf8}, {{"\xc3\xa9", {0x82}}});
  expect_cases({Family::bbs, true, 0x7F, GlyphSet::ascii}, {{"\xc3\xa9" "a", {'a'}}});
}

TEST(KeyDecoder, BrokenSequencesLeaveWhatFollows) {
  // A byte that cannot be part of a sequence ends it unread; ESC starts the
  // next one.
  expect_cases(xterm, {
      {esc("[1") + esc("[B"), down},
      {esc("[") + esc("OP"), f1},
      {esc("[1;5\r"), enter},
      {esc("[2\x03"), {term::key_interrupt}},
      {esc("O\t"), tab},
      {esc("[[\x7f"), bs},
      {esc("[3\xc3\xa9"), {0x82}},
      {esc("[A") + esc("[B") + "x" + esc("[C"), up + down + Keys{'x'} + right},
  });
}

TEST(KeyDecoder, Utf8BecomesCodePage437) {
  expect_cases(xterm, {
      {"\xc3\xa9", {0x82}},                    // é
      {"\xc3\x87\xc3\xbc", {0x80, 0x81}},      // Ç ü
      {"\xe2\x96\x91", {0xB0}},                // ░
      {"\xe2\x96\xa0", {0xFE}},                // ■
      {"\xe2\x95\x90", {0xCD}},                // ═
      {"\xce\xb1\xc3\x9f", {0xE0, 0xE1}},      // α ß
      {"\xc2\xa0", {0xFF}},                    // no-break space
      {"\xe2\x82\xa7", {0x9E}},                // ₧
      {"\xe2\x82\xac", {}},                    // € has no byte
      {"\xf0\x9f\x98\x80x", {'x'}},            // nor has an emoji
      // pictographs that share their byte with a control do not act as it
      {"\xe2\x98\xba", {}},                    // ☺ (0x01)
      {"\xe2\x86\x90", {}},                    // ← (0x1B, ESC)
      {"\xe2\x99\xaa", {}},                    // ♪ (0x0D, CR)
      {"\xe2\x8c\x82", {}},                    // ⌂ (0x7F)
      {"\xc2\x9b[A", {'[', 'A'}},              // U+009B is no CSI
  });
}

TEST(KeyDecoder, InvalidUtf8IsDroppedWithoutEatingWhatFollows) {
  expect_cases(xterm, {
      {"\xc3" "A", {'A'}},                     // cut short by ASCII
      {"\xe2\x96" "A", {'A'}},
      {"\xf0\x9f\x98" "A", {'A'}},
      {"\xc3\xc3\xa9", {0x82}},                // cut short by a lead byte
      {"\xe2\xc3\xa9", {0x82}},
      {"\xe2\x96" + esc("[A"), up},            // cut short by a sequence
      {"\xe2\x96\r", enter},
      {"\x80" "A", {'A'}},                     // stray continuation bytes
      {"\xbf\xa9\xc3\xa9", {0x82}},
      {"\xc0\xaf" "A", {'A'}},                 // overlong forms
      {"\xc1\xbf" "A", {'A'}},
      {"\xe0\x83\xa9" "A", {'A'}},             // é in three bytes
      {"\xf0\x80\x83\xa9" "A", {'A'}},         // and in four
      {"\xed\xa0\x80" "A", {'A'}},             // a surrogate
      {"\xf4\x90\x80\x80" "A", {'A'}},         // past U+10FFFF
      {"\xf5\x80\x80\x80" "A", {'A'}},
      {"\xfe\xff" "A", {'A'}},
  });
}

TEST(KeyDecoder, HighBytesWithoutUtf8AreDropped) {
  expect_cases({Family::xterm, false, 0x7F, {}}, {
      {"\xc3\xa9" "a", {'a'}},
      {"\xb0\xfe" + esc("[A"), up},
  });
}

// Steps on a virtual clock: bytes fed at a time, or a poll at a time with the
// keys and the deadline it must give.
struct Step {
  Millis at;
  std::string feed;  // empty: poll
  Keys keys = {};
  int deadline = -1;
};

void run_steps(const char* name, const std::vector<Step>& steps) {
  KeyDecoder d(xterm);
  for (const Step& s : steps) {
    if (!s.feed.empty()) {
      for (unsigned char c : s.feed) d.feed(&c, 1, s.at);
      continue;
    }
    Keys out;
    d.poll(s.at, out);
    EXPECT_EQ(out, s.keys) << name << ", poll at " << s.at;
    EXPECT_EQ(d.deadline_ms(s.at), s.deadline) << name << ", poll at " << s.at;
  }
}

constexpr Millis t_esc = term::esc_timeout;
constexpr Millis t_seq = term::sequence_timeout;

TEST(KeyDecoder, LoneEscAfterAShortQuiet) {
  EXPECT_LE(t_esc, 50) << "Esc must feel instant";
  EXPECT_GE(t_seq, 500) << "a slow link must get its sequences through";
  run_steps("lone Esc", {
      {100, esc("")},
      {100, "", {}, int(t_esc)},
      {100 + t_esc - 1, "", {}, 1},
      {100 + t_esc, "", escape},
      {5000, "", {}},
  });
  run_steps("Esc, then a key after the quiet", {
      {0, esc("")},
      {t_esc, "x"},
      {t_esc, "", escape + Keys{'x'}},
  });
  run_steps("Esc, then a key within the quiet is Alt+key", {
      {0, esc("")},
      {t_esc - 1, "x"},
      {t_esc - 1, "", {'x'}},
      {5000, "", {}},
  });
  run_steps("Esc pressed twice", {
      {0, esc(esc(""))},
      {t_esc - 1, "", {}, 1},
      {t_esc, "", escape + escape},
  });
  run_steps("Esc three times", {
      {0, esc(esc(esc("")))},
      {0, "", escape, int(t_esc)},
      {t_esc, "", escape + escape},
  });
  run_steps("Esc, Esc with a key", {
      {0, esc(esc("x"))},
      {0, "", escape + Keys{'x'}},
  });
  run_steps("the quiet counts from the latest ESC", {
      {0, esc("")},
      {t_esc - 1, esc("")},
      {2 * t_esc - 2, "", {}, 1},
      {2 * t_esc - 1, "", escape + escape},
  });
  run_steps("Esc before a key already waiting", {
      {0, "a" + esc("")},
      {0, "", {'a'}, int(t_esc)},
      {t_esc, "", escape},
  });
}

TEST(KeyDecoder, SlowLinksStillGetTheirSequences) {
  run_steps("300 ms between ESC [ and A", {
      {0, esc("[")},
      {0, "", {}, int(t_seq)},
      {150, "", {}, int(t_seq - 150)},
      {300, "A"},
      {300, "", up},
  });
  run_steps("ESC and [ apart, just inside the Esc quiet", {
      {0, esc("")},
      {t_esc - 1, "["},
      {t_esc + 400, "", {}, int(t_seq - 401)},
      {t_esc + 800, "B"},
      {t_esc + 800, "", down},
  });
  run_steps("a byte at a time, each well apart", {
      {0, esc("")}, {20, "["}, {600, "1"}, {1200, ";"}, {1800, "5"},
      {2400, "", {}, int(t_seq - 600)},
      {2700, "C"},
      {2700, "", right},
  });
  run_steps("an unfinished sequence is dropped, not spilled", {
      {0, esc("[1;5")},
      {t_seq - 1, "", {}, 1},
      {t_seq, "", {}},
      {t_seq + 5, "A"},
      {t_seq + 5, "", {'A'}},
  });
  run_steps("a byte that comes too late for its sequence", {
      {0, esc("O")},
      {t_seq, "P"},
      {t_seq, "", {'P'}},
  });
}

// The Esc rule in force: the wait the link calls for, and the Esc key's own
// sequence (the keyboard protocol's, mintty's), under which a bare ESC never
// becomes the Esc key. A key's bytes split by the link, ESC then its tail
// (an arrow's [C unless told) after `gap` ms, against each rule.
TEST(KeyDecoder, EscRules) {
  struct Split {
    term::EscRule rule;
    Millis gap;
    Keys keys;
    std::string tail = "[C";
  };
  using term::EscKey;
  const term::EscRule local{}, remote{400}, protocol{30, EscKey::protocol}, mintty{30, EscKey::mintty};
  const Split splits[] = {
      {local, 0, right},          {local, 20, right},         {local, 29, right},
      // the wait passes first: Esc, and the tail that follows soon after is
      // not typed
      {local, 30, escape},        {local, 50, escape},        {local, 59, escape},
      {local, 60, escape + Keys{'[', 'C'}},                   {local, 300, escape + Keys{'[', 'C'}},
      {remote, 0, right},         {remote, 50, right},        {remote, 100, right},
      {remote, 300, right},       {remote, 399, right},       {remote, 400, escape},
      {remote, 799, escape},      {remote, 800, escape + Keys{'[', 'C'}},
      {protocol, 0, right},       {protocol, 50, right},      {protocol, 300, right},
      {protocol, 999, right},
      {mintty, 0, right},         {mintty, 50, right},        {mintty, 300, right},
      {mintty, 999, right},
      // past the longest a sequence may take, the stray ESC is dropped
      {protocol, 1000, {'[', 'C'}},                           {mintty, 1000, {'[', 'C'}},
      // mintty's Esc key split: its own sequence however late the rest
      // comes; the same bytes are F12 on a terminal without the mode, whose
      // late tail is dropped
      {mintty, 1, escape, "O["},  {mintty, 500, escape, "O["}, {mintty, 999, escape, "O["},
      {local, 1, f12, "O["},      {local, 50, escape, "O["},  {protocol, 500, f12, "O["},
  };
  for (const Split& s : splits) {
    KeyDecoder d(DecoderConfig{Family::xterm, true, 0x7F, {}, s.rule});
    const unsigned char e = 0x1B;
    d.feed(&e, 1, 1000);
    Keys out;
    // polled the way the terminal waits: at the deadline, until the bytes come
    for (Millis now = 1000; d.deadline_ms(now) >= 0 && now + d.deadline_ms(now) < 1000 + s.gap;) {
      now += d.deadline_ms(now);
      d.poll(now, out);
    }
    d.feed(reinterpret_cast<const unsigned char*>(s.tail.data()), s.tail.size(), 1000 + s.gap);
    d.poll(1000 + s.gap, out);
    EXPECT_EQ(out, s.keys) << "wait " << s.rule.wait << ", Esc key " << static_cast<int>(s.rule.key) << ", ESC "
                           << s.tail << " " << s.gap << " ms apart";
  }

  // The Esc key's own sequence needs no wait; a bare ESC waits only to be
  // dropped.
  for (const auto& [rule, esc_key] : {std::pair{protocol, "\x1b[27u"}, std::pair{mintty, "\x1bO["}}) {
    KeyDecoder d(DecoderConfig{Family::xterm, true, 0x7F, {}, rule});
    Keys out;
    d.feed(reinterpret_cast<const unsigned char*>(esc_key), std::char_traits<char>::length(esc_key), 0);
    d.poll(0, out);
    EXPECT_EQ(out, escape) << esc_key + 1;
    EXPECT_EQ(d.deadline_ms(0), -1) << esc_key + 1;
    d.feed(reinterpret_cast<const unsigned char*>("\x1b"), 1, 10);
    EXPECT_EQ(d.deadline_ms(10), int(t_seq)) << esc_key + 1;
  }
}

// In mintty's escape-key mode ESC O [ is the Esc key, alone, twice, with
// Alt, amid other keys; every other key is read as without the mode (on a
// terminal without it, ESC O [ is PuTTY's F12: VtKeysInEveryVtFamily).
TEST(KeyDecoder, MinttyEscapeKeyMode) {
  const std::vector<Case> cases = {
      {esc("O["), escape},
      {esc("O[") + esc("O["), escape + escape},
      {esc(esc("O[")), escape},  // Alt+Esc
      {"x" + esc("O[") + "y", Keys{'x'} + escape + Keys{'y'}},
      {esc("O[") + esc("[A"), escape + up},
      {esc("OA") + esc("OP") + esc("[24~") + esc("[1;5C"), up + f1 + f12 + right},
      {esc("O[") + "\x03", escape + Keys{term::key_interrupt}},
  };
  for (DecoderConfig config : vt_families) {
    config.esc = {term::esc_timeout, term::EscKey::mintty};
    expect_cases(config, cases);
  }
}

// After an Esc given by the wait, the rest of a split key is dropped whole:
// its parameters and final byte too, however they are cut, and ESC O (with
// more bytes in its read) as well as ESC [. Anything else is typed; so is a
// tail that comes later than one more wait.
TEST(KeyDecoder, ALateTailIsNotTyped) {
  run_steps("[1;5C soon after the Esc", {
      {0, esc("")},
      {t_esc, "", escape},
      {t_esc + 5, "[1;"},
      {t_esc + 200, "5C"},
      {t_esc + 200, "", {}},
  });
  {
    // OP in one read soon after the Esc (run_steps feeds a byte a read)
    KeyDecoder d(xterm);
    Keys out;
    d.feed(reinterpret_cast<const unsigned char*>("\x1b"), 1, 0);
    d.feed(reinterpret_cast<const unsigned char*>("OPx"), 3, t_esc + 10);
    d.poll(t_esc + 10, out);
    EXPECT_EQ(out, escape + Keys{'x'}) << "OP soon after the Esc";
  }
  run_steps("an O on its own is typed: a hot key after Esc, not a tail", {
      {0, esc("")},
      {t_esc + 10, "O"},
      {t_esc + 11, "S"},
      {t_esc + 11, "", escape + Keys{'O', 'S'}},
  });
  run_steps("a key typed after the Esc", {
      {0, esc("")},
      {t_esc + 10, "x[C"},
      {t_esc + 10, "", escape + Keys{'x', '[', 'C'}},
  });
  run_steps("Esc twice, then a tail", {
      {0, esc(esc(""))},
      {t_esc + 1, "[A"},
      {t_esc + 1, "", escape + escape},
  });
  run_steps("the window is one wait after the Esc was due", {
      {0, esc("")},
      {2 * t_esc - 1, "[D"},
      {2 * t_esc - 1, "", escape},
      {100, esc("")},
      {100 + 2 * t_esc, "[D"},
      {100 + 2 * t_esc, "", escape + Keys{'[', 'D'}},
  });
  run_steps("only the first byte after the Esc opens a tail", {
      {0, esc("")},
      {t_esc, "", escape},
      {t_esc + 1, "a"},
      {t_esc + 2, "[B"},
      {t_esc + 2, "", {'a', '[', 'B'}},
  });
}

TEST(KeyDecoder, DeadlineIsZeroWhileKeysWait) {
  KeyDecoder d(xterm);
  EXPECT_EQ(d.deadline_ms(0), -1);
  const unsigned char bytes[] = {'a', 0x1B};
  d.feed(bytes, 2, 10);
  EXPECT_EQ(d.deadline_ms(10), 0);
  Keys out;
  d.poll(10, out);
  EXPECT_EQ(out, Keys{'a'});
  EXPECT_EQ(d.deadline_ms(10), int(t_esc));
  EXPECT_EQ(d.deadline_ms(10 + 5 * t_esc), 0) << "overdue, not negative";
}

}  // namespace
