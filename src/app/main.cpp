// Process entry: the command line decides between the informational
// options, the commands that work on the file without a screen, and the
// editor on the terminal. Only here does the process end.
#include <unistd.h>

#include <cerrno>
#include <csignal>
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
#include "posix/write_all.h"
#include "terminal/environment.h"
#include "terminal/terminal.h"
#include "text/glyphs.h"

namespace {

// The closing line is code-page-437 text. On the terminal it is shown in the
// glyphs the screens were drawn with; in a file or pipe it is in the
// locale's encoding (or the --charset chosen), so that scripts reading it
// get text they can read.
void print_closing(const std::string& line, const term::Profile& profile, const term::TerminalChoices& choices) {
  text::GlyphSet glyphs = profile.glyphs;
  if (!isatty(STDOUT_FILENO)) {
    glyphs = choices.charset.value_or(term::utf8_locale() ? text::GlyphSet::utf8 : text::GlyphSet::ascii);
  }
  for (unsigned char ch : line) {
    if (ch < 0x80)
      std::cout << ch;
    else
      std::cout << text::glyph(ch, glyphs);
  }
}

// Says on standard error that standard output did not take all that was
// written, and why; not when its reader stopped reading (a closed pipe),
// which knows it did.
void tell_unwritten(int error) {
  if (error == EPIPE) return;
  std::cerr << "configrw: cannot write to standard output" << (error ? ": " : "") << (error ? std::strerror(error) : "")
            << "\n";
}

// Whatever went to standard output must have arrived: a full disk or a
// closed pipe is a failure, not success.
int with_output_written(int status, bool written) { return written || status != 0 ? status : 1; }

int run_editor(const rw::Options& options) {
  std::string why;
  const std::unique_ptr<term::Terminal> terminal = term::Terminal::open(options.terminal, why);
  if (!terminal) {
    std::cerr << rw::message_text(why, term::utf8_locale(), rw::sentence_shown) << '\n';
    return 2;
  }
  std::ostringstream closing;
  const int status = rw::run(*terminal, *terminal, closing, std::cerr, options.file,
                               options.no_backup ? posix::Backup::none : posix::Backup::keep);
  print_closing(closing.str(), terminal->profile(), options.terminal);
  errno = 0;
  std::cout.flush();
  const bool written = std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (!written) tell_unwritten(errno);
  return with_output_written(status, written);
}

// A command's output goes out in one piece once it is done, so that a write
// that fails is known with its reason.
int run_command(const rw::Options& options) {
  // A reader that has gone (configrw show | head -0) then fails the write
  // with EPIPE instead of ending the process, whatever SIGPIPE was left at.
  std::signal(SIGPIPE, SIG_IGN);
  std::ostringstream out;
  const int status = rw::run_command(options, std::cin, out, std::cerr, term::utf8_locale());
  const bool written = posix::write_all(STDOUT_FILENO, out.str());
  if (!written) tell_unwritten(errno);
  return with_output_written(status, written);
}

}  // namespace

int main(int argc, char** argv) {
  const rw::Parsed parsed = rw::parse_options(argc, argv, term::utf8_locale());
  if (!parsed.error.empty()) {
    std::cerr << "configrw: " << parsed.error << " (try --help)\n";
    return 2;
  }
  return parsed.options.command->run ? run_command(parsed.options) : run_editor(parsed.options);
}
