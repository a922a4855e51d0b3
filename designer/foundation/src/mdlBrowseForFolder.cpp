/*
 * Shows a folder picker starting at a special folder and turns its answer into a return code and a
 * path.
 */
#include "foundation/mdlBrowseForFolder.h"

#include "win/Shell.h"

namespace designer::mdlBrowseForFolder {

// Returns 0 on cancel and 1 otherwise. The path is emptied first, so 1 with an empty path means
// the choice was not a folder.
int32_t BrowseForFolder(std::string& path, int32_t rootFolder, const std::string& title,
                        int32_t owner, int32_t flags) {
  win::FolderBrowseRequest request;
  request.root = win::SHGetSpecialFolderLocation(owner, rootFolder);
  request.title = title;
  request.flags = static_cast<win::UINT>(flags);
  request.owner = owner;
  const win::FolderBrowseAnswer answer = win::BrowseForFolder(request);
  path.clear();
  if (answer.kind == win::FolderBrowseAnswer::Kind::Cancel) return 0;
  if (answer.kind == win::FolderBrowseAnswer::Kind::Folder)
    path = answer.path.substr(0, answer.path.find('\0'));
  return 1;
}

}  // namespace designer::mdlBrowseForFolder
