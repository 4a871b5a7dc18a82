// Process entry: the command line decides between the informational
// options, the commands that work on the file without a screen, and the
// editor on the terminal. Only here does the process end.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/commands.h"
#include "app/configrw.h"
#include "app/message_text.h"
#include "app/options.h"
#include "terminal/environment.h"
#include "terminal/glyphs.h"
#include "terminal/terminal.h"

namespace {

// The closing line is code-page-437 text. On the terminal it is shown in the
// glyphs the screens were drawn with; in a file or pipe it is in the
// locale's encoding (or the --charset chosen), so that scripts reading it
// get text they can read.
void print_closing(const std::string& text, const term::Profile& profile, const term::TerminalChoices& choices) {
  term::GlyphSet glyphs = profile.glyphs;
  if (!isatty(STDOUT_FILENO)) {
    glyphs = choices.charset.value_or(term::utf8_locale() ? term::GlyphSet::utf8 : term::GlyphSet::ascii);
  }
  for (unsigned char ch : text) {
    if (ch < 0x80)
      std::cout << ch;
    else
      std::cout << term::glyph(ch, glyphs);
  }
}

int run_editor(const rw::Options& options) {
  std::string why;
  const std::unique_ptr<term::Terminal> terminal = term::Terminal::open(options.terminal, why);
  if (!terminal) {
    std::cerr << rw::message_text(why, term::utf8_locale(), rw::sentence_shown) << '\n';
    return 2;
  }
  std::ostringstream closing;
  const int status = rw::run(*terminal, *terminal, closing, std::cerr, options.file);
  print_closing(closing.str(), terminal->profile(), options.terminal);
  return status;
}

int run(const rw::Options& options) {
  if (!options.command->run) return run_editor(options);  // the editor runs on the terminal
  return rw::run_command(options, std::cout, std::cerr, term::utf8_locale());
}

// Whatever went to standard output must have arrived: a full disk or a
// closed pipe is a failure, not success.
bool output_written() {
  errno = 0;
  std::cout.flush();
  const bool ok = std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (!ok) {
    std::cerr << "configrw: cannot write to standard output" << (errno ? ": " : "") << (errno ? std::strerror(errno) : "")
              << "\n";
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const rw::Parsed parsed = rw::parse_options(argc, argv, term::utf8_locale());
  if (!parsed.error.empty()) {
    std::cerr << "configrw: " << parsed.error << " (try --help)\n";
    return 2;
  }
  const int status = run(parsed.options);
  if (!output_written() && status == 0) return 1;
  return status;
}
