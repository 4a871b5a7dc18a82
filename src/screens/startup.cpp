#include "screens/startup.h"

#include <string>
#include <string_view>

#include "console/boxes.h"
#include "console/console.h"
#include "settings/file.h"
#include "version.h"

namespace screens {

namespace {

constexpr std::string_view banner_start = "  RING-WARD " CONFIGRW_VERSION "  Configuration editor  -  ";
constexpr std::string_view file_word = "settings file ";
constexpr std::string_view banner_end = "  ";
// The banner fills the title box up to its column 72.
constexpr std::size_t banner_width = 71;
constexpr std::size_t name_room = banner_width - banner_start.size() - banner_end.size();
static_assert(file_word.size() + std::string_view(settings::file_name).size() == name_room,
              "the usual file's name fills the banner exactly");
// Code page 437 has no ellipsis.
constexpr std::string_view cut_mark = "...";

// The file as the banner names it: after "settings file " while that fits,
// else alone; a name longer than the room keeps its end, where a path holds
// the file's own name.
std::string file_part(std::string_view path) {
  if (file_word.size() + path.size() <= name_room) return std::string(file_word) + std::string(path);
  if (path.size() <= name_room) return std::string(path);
  return std::string(cut_mark) + std::string(path.substr(path.size() - (name_room - cut_mark.size())));
}

}  // namespace

std::string banner(std::string_view path) {
  std::string text = std::string(banner_start) + file_part(path);
  text.resize(banner_width - banner_end.size(), ' ');
  return text + std::string(banner_end);
}

void draw_startup_picture(std::string_view path) {
  con::clrscr();
  con::show_cursor(false);
  con::draw_box({.area = {.left = 1, .top = 1, .right = 80, .bottom = 24},
                 .shadow = true,
                 .colours = {.fg = 14, .bg = 9}});
  con::draw_box({.area = {.left = 3, .top = 2, .right = 76, .bottom = 4},
                 .shadow = true,
                 .colours = {.fg = 14, .bg = 4}});
  con::gotoxy(2, 2);
  con::cprintf("%s", banner(path).c_str());
}

}  // namespace screens
