// OwnFile: a file the user writes for themself (a log) in a folder others may write too. It is
// written only where it is the user's own regular file under this one name: a link there (planted
// to another file) is never followed, and a file of another user, or one that other names lead
// to as well, is left as it is.
#pragma once

#include <string>
#include <string_view>

namespace win {

// Makes `path` when missing, else empties it: 0, or the errno, the file then left as it was:
// ELOOP for a link, EPERM for another user's file, EMLINK for a file with other names, EINVAL or
// ENXIO (a FIFO nobody reads) for no regular file.
int EmptyOwnFile(const std::string& path);

// Appends `text` to `path`, made when missing: 0, or the errno, as EmptyOwnFile.
int AppendToOwnFile(const std::string& path, std::string_view text);

// Whether `err` (of the two above) refuses what is at the name (a link, another user's file, a
// file with other names, no regular file), rather than being a failure to write there (a missing
// folder, no right to write, a full disk).
bool RefusedAsNotOwn(int err);

// Why `path` was not written (an errno of the two above), in words: "<path> is a link, left as it
// is", and so on.
std::string OwnFileRefusal(const std::string& path, int err);

}  // namespace win
