// FileToOpen: whether a name given as a file to open (a geodatabase, a project, a style file) is
// one, told before anything opens it. A link that leads nowhere (its target gone, or on a share
// that is not mounted) would be made anew or looked for again and again, and a FIFO holds a
// reader until someone writes to it: each is refused with the reason instead.
#pragma once

#include <string>

namespace win {

// Why `path` is no file to open, in words: "it is a link to '<target>', which leads nowhere",
// "it is a FIFO, not a file", "it is a folder", "it is no regular file"; "" for a regular file, a
// link to one, or nothing there at all (which a maker may make).
std::string NoFileToOpen(const std::string& path);

}  // namespace win
