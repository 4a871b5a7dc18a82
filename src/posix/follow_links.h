// Following symbolic links from a path to the file they lead to, refusing
// links that another user may have planted.
#pragma once

#include <string>

#include "posix/replace_status.h"

namespace posix {

// The folder a path names its file in ("." when it names none) and the
// file's name there.
std::string folder_of(const std::string& path);
std::string name_in_folder(const std::string& path);

// Replaces `path` with the file its chain of links ends at. In a folder
// that users other than its owner may write in (writable by its group or by
// all, or sticky), a link owned neither by this user nor by the folder's
// owner is not followed, whatever the kernel's own rule for such links says:
// anyone could have put it there to point at a file of ours. Such a link
// is refused (untrusted_link, naming it and its owner); a link that cannot
// be read or a chain that does not end gives the system's error.
ReplaceStatus follow_links(std::string& path);

}  // namespace posix
