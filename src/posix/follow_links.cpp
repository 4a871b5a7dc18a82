/*
 * Resolves a path through its chain of symbolic links one hop at a time, checking each link's
 * owner against its folder before following it.
 */
#include "posix/follow_links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace posix {

namespace {

// The sticky bit counts too, since it marks a folder shared with others.
bool others_may_write(const struct stat& folder) { return (folder.st_mode & (S_IWGRP | S_IWOTH | S_ISVTX)) != 0; }

// Whether the link at `path`, owned by `link_owner`, may be followed.
bool trusted(const std::string& path, uid_t link_owner) {
  if (link_owner == ::geteuid()) return true;
  struct stat folder;
  if (::stat(folder_of(path).c_str(), &folder) != 0) return false;
  return !others_may_write(folder) || link_owner == folder.st_uid;
}

}  // namespace

// For example, "a" gives ".", "/a" gives "/" and "x/y/z" gives "x/y".
std::string folder_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_in_folder(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

ReplaceStatus follow_links(std::string& path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    // A missing path, or one that is not a link, ends the walk with success and leaves the path as
    // it is.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {};
    if (!trusted(path, st.st_uid)) {
      ReplaceStatus refused;
      refused.refusal = ReplaceStatus::Refusal::untrusted_link;
      refused.subject = path;
      refused.owner = st.st_uid;
      return refused;
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) return {.error = errno};
    target.resize(static_cast<std::size_t>(n));
    // A relative target is taken from the link's folder: "cfg/a" pointing at "b" becomes "cfg/b".
    path = target[0] == '/' || path.find('/') == std::string::npos ? target : folder_of(path) + "/" + target;
  }
  return {.error = ELOOP};
}

}  // namespace posix
