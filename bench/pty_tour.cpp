// Drives configrw on a pseudo-terminal through a scripted tour of every
// screen, one key at a time as an operator would type, and prints what the
// program sends to the terminal for it: the first frame, bytes and write(2)
// calls per key, how long a lone Esc takes, the start-up time, the peak
// memory, and how the bytes compare with the fewest that could draw the
// same frames, for a terminal of each family that draws differently: xterm
// in UTF-8, tmux under its own TERM and under screen's, GNU screen, the Linux
// console, and a board terminal in code page 437 that repeats with REP and
// one that does not; and for each way a lone Esc is told, xterm again with
// SSH in the environment (the remote wait), as a terminal that speaks the
// keyboard protocol and as mintty, known by its answer to the secondary
// device attributes, in its escape-key mode (for both, the Esc key a
// sequence of its own, no wait).
// Byte counts are also given as the seconds they take on a slow line (10
// bits a byte at 2400 and 9600 bps).
//
//   pty_tour PATH-TO-CONFIGRW [--keys]
//
// Each key waits for the program to go quiet (no byte for 30 ms) before the
// next one is typed; the frame it left is read back from a terminal
// emulator (libvterm), whose answers to what the program asks of the
// terminal (a cursor position report, the device attributes) are typed back
// as a real terminal's would be. Writes are counted by the kernel (/proc/PID/io syscw), so a
// frame split over several reads of the pty still counts as the one write
// it was.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/frame.h"
#include "support/pty_child.h"
#include "support/wire_cost.h"
#include "terminal/environment.h"
#include "terminal/families.h"

namespace {

using namespace bench;

constexpr int quiet_ms = 30;
constexpr int first_byte_ms = 5000;
// How long the first frame may take in all when the program asks the
// terminal something before drawing it and waits for the answer.
constexpr auto first_frame_ceiling = std::chrono::seconds(10);

enum class Kind { other, bar_move, lone_esc };

struct Step {
  std::string keys;
  const char* what;
  Kind kind = Kind::other;
  const char* expect = nullptr;  // words the frame must then show
};

constexpr const char* right = "\x1b[C";
constexpr const char* left = "\x1b[D";
constexpr const char* up = "\x1b[A";
constexpr const char* down = "\x1b[B";
constexpr const char* enter = "\r";
constexpr const char* esc = "\x1b";
constexpr const char* menu_bar = "EXIT/Save";  // shown once the first frame is complete

void add(std::vector<Step>& tour, int times, Step step) {
  for (int i = 0; i < times; ++i) tour.push_back(step);
}

void add_typed(std::vector<Step>& tour, std::string_view text, const char* what) {
  for (char c : text) tour.push_back(Step{std::string(1, c), what});
}

// Through the bar both ways, the About box, Security with the flag-mask
// editor, Long Distance with a typed time, Modem with a typed string,
// Behavior's toggles and cycle, back along the chain with Left, each screen
// again by its hot key and left with Esc.
std::vector<Step> tour() {
  std::vector<Step> t;
  add(t, 6, {right, "bar: Right", Kind::bar_move});
  add(t, 6, {left, "bar: Left", Kind::bar_move});
  add(t, 1, {enter, "bar: Enter opens About", Kind::other, "RING-WARD version 4.02"});
  add(t, 1, {right, "About: Right to Security", Kind::other, "Max Sec:"});
  add(t, 6, {down, "Security: Down"});
  add(t, 6, {up, "Security: Up"});
  add(t, 2, {down, "Security: Down"});
  add(t, 1, {enter, "Security: Enter edits Flag A"});
  add(t, 4, {" ", "flag editor: Space"});
  add(t, 3, {right, "flag editor: Right"});
  add(t, 2, {" ", "flag editor: Space"});
  add(t, 1, {left, "flag editor: Left"});
  add(t, 1, {enter, "flag editor: Enter", Kind::other, "Flag A :\xE2\x96\xA0\xE2\x96\xA0\xE2\x96\xA0" "0"});
  add(t, 1, {right, "Security: Right to Long Distance", Kind::other, "Allow LD"});
  add(t, 3, {down, "Long Distance: Down"});
  add(t, 3, {up, "Long Distance: Up"});
  add(t, 2, {enter, "Long Distance: Enter toggles"});
  add(t, 1, {down, "Long Distance: Down"});
  add(t, 2, {enter, "Long Distance: Enter toggles"});
  add(t, 1, {down, "Long Distance: Down"});
  add(t, 1, {enter, "Long Distance: Enter edits LD Start"});
  add_typed(t, "22:00", "Long Distance: typing a time");
  add(t, 1, {enter, "Long Distance: Enter ends the time", Kind::other, "LD Start   :22:00"});
  add(t, 1, {right, "Long Distance: Right to Modem", Kind::other, "Modem Init"});
  add(t, 4, {down, "Modem: Down"});
  add(t, 4, {up, "Modem: Up"});
  add(t, 1, {enter, "Modem: Enter edits Modem Init"});
  add_typed(t, "ATZ", "Modem: typing a string");
  add(t, 1, {enter, "Modem: Enter ends the string", Kind::other, "Modem Init :ATZ|"});
  add(t, 1, {right, "Modem: Right to Behavior", Kind::other, "Logoff Fail"});
  add(t, 5, {down, "Behavior: Down"});
  add(t, 2, {enter, "Behavior: Enter toggles"});
  add(t, 2, {down, "Behavior: Down"});
  add(t, 1, {enter, "Behavior: Enter cycles the language", Kind::other, "Language   :Francais"});
  add(t, 1, {enter, "Behavior: Enter cycles the language", Kind::other, "Language   :ASK"});
  add(t, 1, {enter, "Behavior: Enter cycles the language", Kind::other, "Language   :English"});
  add(t, 1, {left, "Behavior: Left to Modem", Kind::other, "Modem Init"});
  add(t, 1, {left, "Modem: Left to Long Distance", Kind::other, "Allow LD"});
  add(t, 1, {left, "Long Distance: Left to Security", Kind::other, "Max Sec:"});
  add(t, 1, {left, "Security: Left to About", Kind::other, "RING-WARD version 4.02"});
  add(t, 1, {left, "About: Left to no item"});
  add(t, 1, {right, "bar: Right from no item", Kind::bar_move});
  for (int round = 0; round < 3; ++round) {
    add(t, 1, {"S", "bar: S", Kind::other, "Max Sec:"});
    add(t, 1, {esc, "Security: lone Esc", Kind::lone_esc});
    add(t, 1, {"D", "bar: D", Kind::other, "Allow LD"});
    add(t, 1, {esc, "Long Distance: lone Esc", Kind::lone_esc});
    add(t, 1, {"O", "bar: O", Kind::other, "Modem Init"});
    add(t, 1, {esc, "Modem: lone Esc", Kind::lone_esc});
    add(t, 1, {"B", "bar: B", Kind::other, "Logoff Fail"});
    add(t, 1, {esc, "Behavior: lone Esc", Kind::lone_esc});
  }
  add(t, 1, {right, "bar: Right", Kind::bar_move});
  add(t, 1, {left, "bar: Left", Kind::bar_move});
  return t;
}

using Charset = rwtest::Emulator::Charset;
using Rep = rwtest::Emulator::Rep;

// A terminal the tour is run on.
struct Terminal {
  const char* term;
  const char* lang;
  Charset charset;
  const char* tmux = "";  // $TMUX: set inside tmux
  Rep rep = Rep::repeats;
  const char* ssh_connection = "";  // SSH_CONNECTION: set, the program takes the link as remote
  bool protocol = false;            // answers the keyboard protocol's question and speaks it
  bool mintty = false;              // answers the device attributes as mintty and has its escape-key mode
};

constexpr const char* tmux_pane = "/tmp/tmux-1000/default,4242,0";

constexpr Terminal terminals[] = {
    {.term = "xterm-256color", .lang = "C.UTF-8", .charset = Charset::utf8},
    {.term = "tmux-256color", .lang = "C.UTF-8", .charset = Charset::utf8, .tmux = tmux_pane},
    {.term = "screen", .lang = "C.UTF-8", .charset = Charset::utf8, .tmux = tmux_pane},
    {.term = "screen", .lang = "C.UTF-8", .charset = Charset::utf8},
    {.term = "linux", .lang = "C.UTF-8", .charset = Charset::utf8},
    {.term = "ansi-bbs", .lang = "C.UTF-8", .charset = Charset::cp437},
    {.term = "ansi-bbs", .lang = "C.UTF-8", .charset = Charset::cp437, .rep = Rep::ignored},
    {.term = "xterm-256color", .lang = "C.UTF-8", .charset = Charset::utf8, .ssh_connection = "10.0.0.2 51234 10.0.0.1 22"},
    {.term = "xterm-256color", .lang = "C.UTF-8", .charset = Charset::utf8, .protocol = true},
    {.term = "xterm-256color", .lang = "C.UTF-8", .charset = Charset::utf8, .mintty = true},
};

// What mintty 3.1.5 answers to the secondary device attributes.
constexpr const char* mintty_attributes = "\x1b[>77;30105;0c";

// The Esc key as `t` sends it.
std::string esc_key(const Terminal& t) {
  if (t.protocol) return "\x1b[27u";
  return t.mintty ? "\x1bO[" : esc;
}

// The run operations the program may use on `t`, as its family's row says:
// REP too where the program asks the terminal whether it repeats and the
// terminal does.
RunOps ops_of(const Terminal& t) {
  const term::Family family = term::family_from_environment(t.term, t.tmux, nullptr);
  const term::Caps& caps = term::traits_of(family).caps;
  return RunOps{.ech = caps.ech,
                .el = caps.el,
                .rep = caps.rep != term::RepeatSupport::none && t.rep == Rep::repeats,
                .bce = caps.bce,
                .byte_glyphs = t.charset == Charset::cp437};
}

struct Measured {
  const Step* step;
  std::size_t bytes, bound;
  long long writes, kernel_bytes;
  double first_byte_ms;
};

// Everything one run of the tour gave.
struct Run {
  Clock::time_point started;
  Output first;
  long long first_writes = 0;
  std::size_t first_bound = 0;
  std::vector<Measured> keys;
  std::size_t exit_bytes = 0;
  int status = -1;
  rusage usage{};
};

struct Stats {
  double min, median, max;
  std::size_t count;
};

Stats stats_of(std::vector<double> v) {
  if (v.empty()) return {0, 0, 0, 0};
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  return {v.front(), median, v.back(), n};
}

// A figure of every key, or of the keys of one kind.
template <typename F>
Stats stats_of(const std::vector<Measured>& keys, F value, std::optional<Kind> only = std::nullopt) {
  std::vector<double> v;
  for (const Measured& m : keys)
    if (!only || m.step->kind == *only) v.push_back(value(m));
  return stats_of(std::move(v));
}

template <typename F>
long long count_of(const std::vector<Measured>& keys, F pred) {
  return std::count_if(keys.begin(), keys.end(), pred);
}

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "pty_tour: %s\n", why.c_str());
  std::exit(1);
}

// Shows the emulator what the program wrote and types back what the
// terminal answers (a cursor position report, say), as a real terminal does;
// one that speaks the keyboard protocol answers its question first.
void show(const Child& child, rwtest::Emulator& emulator, const std::string& bytes, const Terminal& t) {
  if (t.protocol && bytes.find("\x1b[?u") != std::string::npos) type(child, "\x1b[?0u");
  emulator.feed(bytes);
  type(child, emulator.take_replies());
}

// Reads the first frame. The program may ask the terminal something and
// wait for the answer before drawing: a question comes in one write and is
// answered as soon as it is read, as a terminal would, and reading goes on
// until the menu bar shows and nothing more comes, or the ceiling passes.
// The question's bytes count as the frame's.
Output first_frame(const Child& child, rwtest::Emulator& emulator, const Terminal& t) {
  const Clock::time_point give_up = Clock::now() + first_frame_ceiling;
  Output out = collect(child, first_byte_ms, 1);
  show(child, emulator, out.bytes, t);
  while (!out.ended && Clock::now() < give_up) {
    const bool drawn = snapshot(emulator).shows(menu_bar);
    const Output more = collect(child, drawn ? quiet_ms : first_byte_ms, drawn ? quiet_ms : 1);
    if (more.bytes.empty()) break;
    out.bytes += more.bytes;
    out.last = more.last;
    out.ended = more.ended;
    show(child, emulator, more.bytes, t);
  }
  return out;
}

// Types one key and waits until the program has gone quiet; checks the
// frame it left and measures what it cost.
Measured press(const Child& child, rwtest::Emulator& emulator, Frame& shown, const Step& step, const RunOps& ops,
               const Terminal& t) {
  const Io before = io_of(child);
  const Clock::time_point sent = Clock::now();
  type(child, step.kind == Kind::lone_esc ? esc_key(t) : step.keys);
  const Output out = collect(child, first_byte_ms, quiet_ms);
  const Io after = io_of(child);
  show(child, emulator, out.bytes, t);
  const Frame frame = snapshot(emulator);
  if (step.expect && !frame.shows(step.expect))
    fail(std::string("after \"") + step.what + "\" the screen does not show \"" + step.expect + "\"");
  const std::size_t bound = frame_cost(shown, frame, ops);
  shown = frame;
  return Measured{&step, out.bytes.size(), bound, after.writes - before.writes,
                  after.bytes_written - before.bytes_written,
                  out.bytes.empty() ? -1.0 : ms_between(sent, out.first)};
}

// E saves and ends; what comes until the terminal closes restores it.
std::size_t leave(const Child& child) {
  type(child, "E");
  std::size_t bytes = 0;
  for (;;) {
    const Output more = collect(child, first_byte_ms, first_byte_ms);
    bytes += more.bytes.size();
    if (more.ended || more.bytes.empty()) return bytes;
  }
}

Run drive(const std::string& program, const std::string& dir, const std::vector<Step>& steps, const Terminal& t) {
  rwtest::Emulator emulator(t.charset, 25, 80, t.rep);
  if (t.mintty) emulator.answer_attributes_with(mintty_attributes);
  const RunOps ops = ops_of(t);
  Frame shown = snapshot(emulator);
  Run run;
  run.started = Clock::now();
  const Child child =
      start(program, dir,
            {{"TERM", t.term}, {"TMUX", t.tmux}, {"STY", ""}, {"LANG", t.lang}, {"LC_ALL", ""}, {"LC_CTYPE", ""},
             {"NO_COLOR", ""}, {"SSH_CONNECTION", t.ssh_connection}, {"SSH_TTY", ""}, {"ESCDELAY", ""}});
  run.first = first_frame(child, emulator, t);
  run.first_writes = io_of(child).writes;
  const Frame first = snapshot(emulator);
  if (!first.shows(menu_bar)) fail("the first frame has no menu bar");
  run.first_bound = frame_cost(shown, first, ops);
  shown = first;
  for (const Step& step : steps) run.keys.push_back(press(child, emulator, shown, step, ops, t));
  run.exit_bytes = leave(child);
  run.status = wait_for(child, run.usage);
  return run;
}

void print_keys(const std::vector<Measured>& keys) {
  std::printf("%4s  %-40s %6s %6s %6s %8s\n", "key", "what", "bytes", "bound", "writes", "1st ms");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const Measured& m = keys[i];
    std::printf("%4zu  %-40s %6zu %6zu %6lld %8.1f\n", i + 1, m.step->what, m.bytes, m.bound, m.writes, m.first_byte_ms);
  }
}

double ratio(std::size_t a, std::size_t b) { return static_cast<double>(a) / static_cast<double>(b); }

// Seconds `bytes` take on a line of `bps` bits a second, 10 bits a byte.
double seconds_at(double bytes, int bps) { return bytes * 10 / bps; }

// " (2.1 s at 2400 bps, 0.5 s at 9600)" for `bytes`.
std::string on_slow_lines(double bytes) {
  char s[64];
  std::snprintf(s, sizeof s, " (%.2f s at 2400 bps, %.2f s at 9600)", seconds_at(bytes, 2400), seconds_at(bytes, 9600));
  return s;
}

void report(const Run& run, const Terminal& t) {
  const auto bytes = [](const Measured& m) { return static_cast<double>(m.bytes); };
  const auto writes = [](const Measured& m) { return static_cast<double>(m.writes); };
  const auto latency = [](const Measured& m) { return m.first_byte_ms; };
  const Stats per_key = stats_of(run.keys, bytes);
  const Stats bar = stats_of(run.keys, bytes, Kind::bar_move);
  const Stats write_calls = stats_of(run.keys, writes);
  const Stats esc = stats_of(run.keys, latency, Kind::lone_esc);
  std::size_t key_bytes = 0, key_bound = 0;
  for (const Measured& m : run.keys) key_bytes += m.bytes, key_bound += m.bound;
  const std::size_t total = run.first.bytes.size() + key_bytes, bound = run.first_bound + key_bound;

  std::printf("configrw on a pty: TERM=%s LANG=%s%s%s%s%s%s, 80x25, %zu keys through every screen\n", t.term,
              t.lang, *t.tmux ? " in tmux ($TMUX set)" : "", t.rep == Rep::ignored ? ", a terminal that ignores REP" : "",
              *t.ssh_connection ? ", SSH_CONNECTION set" : "", t.protocol ? ", speaks the keyboard protocol" : "",
              t.mintty ? ", answers as mintty" : "", run.keys.size());
  std::printf("first frame:          %zu bytes in %lld writes%s\n", run.first.bytes.size(), run.first_writes,
              on_slow_lines(static_cast<double>(run.first.bytes.size())).c_str());
  std::printf("time to first frame:  %.1f ms to the first byte, %.1f ms to the last\n",
              ms_between(run.started, run.first.first), ms_between(run.started, run.first.last));
  std::printf("bytes per key:        median %.0f%s\n", per_key.median, on_slow_lines(per_key.median).c_str());
  std::printf("largest key:          %.0f bytes%s\n", per_key.max, on_slow_lines(per_key.max).c_str());
  std::printf("bar moved one item:   median %.0f, max %.0f bytes over %zu moves%s\n", bar.median, bar.max,
              bar.count, on_slow_lines(bar.median).c_str());
  std::printf("writes per key:       median %.0f, max %.0f; keys with other than one write: %lld (target: one)\n",
              write_calls.median, write_calls.max, count_of(run.keys, [](const Measured& m) { return m.writes != 1; }));
  std::printf("lone Esc latency:     min %.1f, median %.1f, max %.1f ms over %zu (%s)\n", esc.min, esc.median,
              esc.max, esc.count,
              t.protocol ? "the protocol's Esc key; target < 5 ms"
              : t.mintty ? "mintty's Esc key in its escape-key mode; target < 5 ms"
              : *t.ssh_connection || t.charset == rwtest::Emulator::Charset::cp437
                  ? "the remote wait: 400 ms on a quick link"
                  : "the local wait; target < 50 ms");
  std::printf("peak memory:          %ld KB (maximum resident set of configrw)\n", run.usage.ru_maxrss);
  std::printf("bytes against bound:  %zu written, %zu at least, ratio %.3f%s\n", total, bound, ratio(total, bound),
              on_slow_lines(static_cast<double>(total)).c_str());
  std::printf("first frame alone:    ratio %.3f; keys alone: ratio %.3f\n",
              ratio(run.first.bytes.size(), run.first_bound), ratio(key_bytes, key_bound));
  std::printf("exit:                 status %d after E, %zu bytes to restore the terminal\n", run.status,
              run.exit_bytes);
  const long long under = count_of(run.keys, [](const Measured& m) { return m.bytes < m.bound; });
  const long long unread =
      count_of(run.keys, [](const Measured& m) { return m.kernel_bytes != static_cast<long long>(m.bytes); });
  if (under) std::printf("warning: for %lld keys fewer bytes were sent than the bound allows\n", under);
  if (unread) std::printf("warning: for %lld keys the bytes read differ from the bytes written\n", unread);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) fail("usage: pty_tour PATH-TO-CONFIGRW [--keys]");
  const std::string program = std::filesystem::absolute(argv[1]).string();
  const bool list_keys = argc > 2 && std::string(argv[2]) == "--keys";
  const std::vector<Step> steps = tour();
  int failed = 0;
  for (const Terminal& t : terminals) {
    // Each run starts with no settings file, as the tour expects.
    char dir_template[] = "/tmp/configrw-bench-XXXXXX";
    if (!::mkdtemp(dir_template)) fail("cannot make a temporary folder");
    const Run run = drive(program, dir_template, steps, t);
    std::filesystem::remove_all(dir_template);
    if (list_keys) print_keys(run.keys);
    report(run, t);
    std::printf("\n");
    failed += run.status != 0;
  }
  return failed == 0 ? 0 : 1;
}
