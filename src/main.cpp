// Process entry: the command line, then the editor on the terminal.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "configrw.h"
#include "terminal/environment.h"
#include "terminal/glyphs.h"
#include "terminal/terminal.h"

namespace {

constexpr std::string_view usage =
    "Usage: configrw [--charset=utf-8|cp437|ascii] [--no-mouse]\n"
    "       configrw --help | --version\n"
    "\n"
    "Full-screen editor of RINGWARD.CFG, the RING-WARD settings file in the\n"
    "current directory: security levels and flags, long distance, modem and\n"
    "behaviour. Needs a terminal of at least 80x24; a larger one shows the\n"
    "screens centred.\n"
    "\n"
    "  --charset=SET  the characters the terminal shows and sends: utf-8,\n"
    "                 cp437 (raw code page 437, as BBS terminals) or ascii;\n"
    "                 by default TERM and the locale decide\n"
    "  --no-mouse     never ask the terminal for mouse reports\n"
    "\n"
    "Keys: Left/Right move along the menu bar, S D O B E pick an item, Enter\n"
    "or Down opens it; in a screen Up/Down choose a row, Enter changes it, Esc\n"
    "goes back. Esc on the menu bar is EXIT/Save: it writes the file and ends.\n"
    "Ctrl-C leaves at once without saving; Ctrl-Z suspends. The mouse picks\n"
    "items and rows; a click outside a box closes it.\n"
    "\n"
    "Exit status: 0 after EXIT/Save, 1 when saving failed, 2 for a wrong\n"
    "argument, no terminal or one that cannot move its cursor, 130 after\n"
    "Ctrl-C, 128 + N when ended by signal N.\n";

// The command line, parsed. `wrong` names the first argument that is not
// understood; the informational options stand alone.
struct Options {
  bool help = false, version = false;
  term::TerminalChoices terminal;
  std::string wrong;
};

std::optional<term::GlyphSet> charset_named(std::string_view name) {
  if (name == "utf-8" || name == "utf8") return term::GlyphSet::utf8;
  if (name == "cp437") return term::GlyphSet::cp437;
  if (name == "ascii") return term::GlyphSet::ascii;
  return std::nullopt;
}

Options parse_options(int argc, char** argv) {
  Options o;
  constexpr std::string_view charset_option = "--charset=";
  for (int i = 1; i < argc && o.wrong.empty(); ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--no-mouse") {
      o.terminal.mouse = false;
    } else if (arg.starts_with(charset_option) && charset_named(arg.substr(charset_option.size()))) {
      o.terminal.charset = charset_named(arg.substr(charset_option.size()));
    } else {
      o.wrong = arg;
    }
  }
  // An informational option stands alone: beside anything, the wrong one is
  // the first argument, or the one after it when the first is that option.
  if (o.wrong.empty() && (o.help || o.version) && argc > 2) {
    const std::string_view first = argv[1];
    o.wrong = (first == "--help" || first == "--version") ? argv[2] : argv[1];
  }
  return o;
}

// The closing line is code-page-437 text. On the terminal it is shown in the
// glyphs the screens were drawn with; in a file or pipe it is in the
// locale's encoding (or the --charset chosen), so that scripts reading it
// get text they can read.
void print_closing(const std::string& text, const term::Profile& profile, const term::TerminalChoices& choices) {
  term::GlyphSet glyphs = profile.glyphs;
  if (!isatty(STDOUT_FILENO)) {
    const bool utf8 = term::utf8_locale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
    glyphs = choices.charset.value_or(utf8 ? term::GlyphSet::utf8 : term::GlyphSet::ascii);
  }
  for (unsigned char ch : text) {
    if (ch < 0x80)
      std::cout << ch;
    else
      std::cout << term::glyph(ch, glyphs);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse_options(argc, argv);
  if (!options.wrong.empty()) {
    std::cerr << "configrw: unexpected argument '" << options.wrong << "' (try --help)\n";
    return 2;
  }
  if (options.help) {
    std::cout << usage;
    return 0;
  }
  if (options.version) {
    std::cout << "configrw " CONFIGRW_VERSION "\n";
    return 0;
  }
  std::string why;
  const std::unique_ptr<term::Terminal> terminal = term::Terminal::open(options.terminal, why);
  if (!terminal) {
    std::cerr << why << '\n';
    return 2;
  }
  std::ostringstream closing;
  const int status = rw::run(*terminal, *terminal, closing, std::cerr);
  print_closing(closing.str(), terminal->profile(), options.terminal);
  std::cout.flush();
  return status;
}
