// Workspaces: the C++ entry points to geodatabase workspaces.
#include "gdb/Workspaces.h"

#include "Workspace.h"
#include "WorkspaceRegistry.h"
#include "com/ComError.h"

namespace gdb {

// A missing file is not created; a workspace already open on the path is shared.
com::ComPtr<IDataWorkspace> OpenWorkspace(const std::string& path) {
  return com::ComPtr<IDataWorkspace>(WorkspaceOfFile(path, false).Get());
}

// Makes the file if it is missing.
com::ComPtr<IDataWorkspace> CreateWorkspace(const std::string& path) {
  return com::ComPtr<IDataWorkspace>(WorkspaceOfFile(path, true).Get());
}

// Works on any interface of a workspace. Null and foreign objects are refused alike, and the
// returned pointer shares ownership of the connection.
std::shared_ptr<Database> ConnectionOf(IUnknown* workspace) {
  com::ComPtr<IWorkspaceConnection> connection;
  if (!workspace || FAILED(com::QueryTo(workspace, &connection)))
    throw com::ComError(E_NOINTERFACE, "The object is not a geodatabase workspace", "Geodatabase");
  std::shared_ptr<Database> database;
  com::ThrowIfFailed(connection->Connection(&database));
  return database;
}

}  // namespace gdb
