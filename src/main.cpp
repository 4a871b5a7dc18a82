// Process entry: the two informational options, then the editor on the
// terminal.
#include <unistd.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "configrw.h"
#include "terminal/glyphs.h"
#include "terminal/terminal.h"

namespace {

constexpr std::string_view usage =
    "Usage: configrw [--help | --version]\n"
    "\n"
    "Full-screen editor of RINGWARD.CFG, the RING-WARD settings file in the\n"
    "current directory: security levels and flags, long distance, modem and\n"
    "behaviour. Needs a terminal of at least 80x25.\n"
    "\n"
    "Keys: Left/Right move along the menu bar, S D O B E pick an item, Enter\n"
    "or Down opens it; in a screen Up/Down choose a row, Enter changes it, Esc\n"
    "goes back. Esc on the menu bar is EXIT/Save: it writes the file and ends.\n"
    "Ctrl-C leaves at once without saving; Ctrl-Z suspends.\n"
    "\n"
    "Exit status: 0 after EXIT/Save, 1 when saving failed, 2 for a wrong\n"
    "argument or no terminal, 130 after Ctrl-C, 128 + N when ended by signal N.\n";

// The closing line is code-page-437 text. Sent to the terminal it is shown in
// the terminal's own glyphs; sent to a file or pipe it stays as it is.
void print_closing(const std::string& text, const term::Profile& profile) {
  if (!isatty(STDOUT_FILENO)) {
    std::cout << text;
    return;
  }
  for (unsigned char ch : text) {
    if (ch < 0x80)
      std::cout << ch;
    else
      std::cout << term::glyph(ch, profile.glyphs);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const std::string_view arg = argv[1];
    if (argc == 2 && arg == "--help") {
      std::cout << usage;
      return 0;
    }
    if (argc == 2 && arg == "--version") {
      std::cout << "configrw " CONFIGRW_VERSION "\n";
      return 0;
    }
    // Name the argument that is wrong: the first, or the one after an option.
    const std::string_view wrong = (arg == "--help" || arg == "--version") ? argv[2] : arg;
    std::cerr << "configrw: unexpected argument '" << wrong << "' (try --help)\n";
    return 2;
  }
  std::string why;
  const std::unique_ptr<term::Terminal> terminal = term::Terminal::open(why);
  if (!terminal) {
    std::cerr << why << '\n';
    return 2;
  }
  std::ostringstream closing;
  const int status = rw::run(*terminal, *terminal, closing, std::cerr);
  print_closing(closing.str(), terminal->profile());
  std::cout.flush();
  return status;
}
