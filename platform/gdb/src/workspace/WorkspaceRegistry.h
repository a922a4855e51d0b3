// The workspaces open in the process, one per file or server schema (their engine's key), so that
// every opener of a geodatabase shares its connection and edit session.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "gdb/ServerConnection.h"

namespace gdb {

class Workspace;

// The name a file's workspace is kept under: its canonical path, else the path as given.
std::string CanonicalPath(const std::string& path);
// The open workspace of `path`, else a new one; `create` makes a missing file.
com::ComPtr<Workspace> WorkspaceOfFile(const std::string& path, bool create);
// The open workspace of a geodatabase on a server, else a new one; `create` makes its schema and
// metadata tables where missing, else a missing schema is refused.
com::ComPtr<Workspace> WorkspaceOfServer(const ServerConnection& connection, bool create);
// The workspace of a file's path or a server's connection text, as its engine (Engines.h) opens it.
com::ComPtr<Workspace> WorkspaceOf(const std::string& text, bool create);
// Whether a file's path or an engine's connection text names an existing geodatabase, as
// opening its workspace finds.
bool IsGeodatabase(const std::string& text);
// Called by a workspace as it goes away.
void ForgetWorkspace(Workspace* workspace);

}  // namespace gdb
