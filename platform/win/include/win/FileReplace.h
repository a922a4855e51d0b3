// FileReplace: a file's whole content replaced so that a reader sees the old text or the new.
//
// The new text goes to a temporary file made exclusively (never through a planted name) in the
// folder of the file a symlink leads to, so the link stays a link; it takes the owner and mode
// of the file it replaces, is flushed to disk when asked, and is renamed over that file.
#pragma once

#include <string>
#include <string_view>

namespace win {

// Returns 0, or the errno of the step that failed, the file then being as it was: EINVAL for
// a path that names no regular file (a FIFO, a device, a folder). A file made new is readable
// by its owner only, as settings may hold private values.
int ReplaceFileWhole(const std::string& path, std::string_view text, bool sync);

}  // namespace win
