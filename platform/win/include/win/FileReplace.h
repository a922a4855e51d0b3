// FileReplace: a file's whole content replaced so that a reader sees the old text or the new.
//
// The new text goes to a temporary file made exclusively (never through a planted name) in the
// folder of the file a symlink leads to, so the link stays a link; it takes the owner and mode
// of the file it replaces, is flushed to disk when asked, and is renamed over that file. Where
// it cannot take the owner (another user's file the user may write, as a group's), the file's
// former text is written and flushed to that temporary file instead, and the file is overwritten
// in place.
#pragma once

#include <string>
#include <string_view>

namespace win {

// Returns 0, or the errno of the step that failed, the file then being as it was: EINVAL for
// a path that names no regular file (a FIFO, a device, a folder), EACCES for a file the user
// may not write, whatever the folder allows. A file made new is readable by its owner only, as
// settings may hold private values. Only where an overwrite in place failed and its former text
// could not be put back either is the file left otherwise: the copy of that text then stays,
// named in `keptCopy`.
int ReplaceFileWhole(const std::string& path, std::string_view text, bool sync,
                     std::string* keptCopy = nullptr);

}  // namespace win
