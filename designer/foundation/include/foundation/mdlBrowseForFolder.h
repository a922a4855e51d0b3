// mdlBrowseForFolder: the system's folder browser, for the project panel's path rows.
#pragma once

#include <cstdint>
#include <string>

namespace designer::mdlBrowseForFolder {

// Shows the folder browser rooted at the special folder `rootFolder` (0 the desktop; one the
// shell cannot give opens at its default root) with `title`, owned by `owner` (0 none), with the
// browse flags. Nonzero when the user chose an item, with `path` its file-system path, whole
// ("" for a virtual item such as the computer itself); 0 and "" when the browser was cancelled.
// Never fails.
int32_t BrowseForFolder(std::string& path, int32_t rootFolder, const std::string& title,
                        int32_t owner, int32_t flags);

}  // namespace designer::mdlBrowseForFolder
