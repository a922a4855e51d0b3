// The workspaces open in the process, one per file, so that every opener of
// a file shares its connection and edit session.
#pragma once

#include <string>

#include "com/ComPtr.h"

namespace gdb {

class Workspace;

// The open workspace of `path`, else a new one; `create` makes a missing file.
com::ComPtr<Workspace> WorkspaceOfFile(const std::string& path, bool create);
// Called by a workspace as it goes away.
void ForgetWorkspace(Workspace* workspace);

}  // namespace gdb
