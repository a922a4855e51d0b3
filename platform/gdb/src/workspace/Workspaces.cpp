// Workspaces: the C++ entry points to geodatabase workspaces.
#include "gdb/Workspaces.h"

#include <optional>

#include "com/ComError.h"
#include "datasource/ConnectionText.h"
#include "gdb/ServerConnection.h"
#include "win/Text.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceRegistry.h"

namespace gdb {

// A server's connection text or file opens its schema's geodatabase. Another connection file
// names the geodatabase file under DATABASE and gives the workspace's other connection
// properties.
com::ComPtr<IDataWorkspace> OpenWorkspace(const std::string& path) {
  if (std::optional<ServerConnection> server = ServerConnectionOfPath(path))
    return com::ComPtr<IDataWorkspace>(WorkspaceOfServer(*server, false).Get());
  if (!IsConnectionFile(path))
    return com::ComPtr<IDataWorkspace>(WorkspaceOfFile(path, false).Get());
  std::vector<std::pair<std::string, com::Variant>> properties;
  std::string database;
  for (const auto& [name, value] : ConnectionEntries(LinkFileText(path))) {
    if (win::EqualsNoCase(name, "DATABASE")) database = value;
    properties.emplace_back(name, com::Variant(value));
  }
  if (database.empty())
    throw com::ComError(E_FAIL, "The connection file '" + path + "' names no DATABASE",
                        "Geodatabase");
  com::ComPtr<Workspace> workspace = WorkspaceOfFile(database, false);
  workspace->SetConnectionProperties(std::move(properties));
  return com::ComPtr<IDataWorkspace>(workspace.Get());
}

com::ComPtr<IDataWorkspace> OpenWorkspace(
    const std::vector<std::pair<std::string, com::Variant>>& properties) {
  std::string database;
  for (const auto& [name, value] : properties)
    if (win::EqualsNoCase(name, "DATABASE")) database = com::ToText(value);
  if (database.empty())
    throw com::ComError(E_INVALIDARG, "The connection properties name no DATABASE", "Geodatabase");
  // A server workspace gives its connection text as its DATABASE.
  com::ComPtr<Workspace> workspace = WorkspaceOf(database, false);
  workspace->SetConnectionProperties(properties);
  return com::ComPtr<IDataWorkspace>(workspace.Get());
}

com::ComPtr<IDataWorkspace> CreateWorkspace(const std::string& path) {
  if (std::optional<ServerConnection> server = ServerConnectionOfPath(path))
    return com::ComPtr<IDataWorkspace>(WorkspaceOfServer(*server, true).Get());
  return com::ComPtr<IDataWorkspace>(WorkspaceOfFile(path, true).Get());
}

std::shared_ptr<Database> ConnectionOf(IUnknown* workspace) {
  com::ComPtr<IWorkspaceConnection> connection;
  if (!workspace || FAILED(com::QueryTo(workspace, &connection)))
    throw com::ComError(E_NOINTERFACE, "The object is not a geodatabase workspace", "Geodatabase");
  std::shared_ptr<Database> database;
  com::ThrowIfFailed(connection->Connection(&database));
  return database;
}

}  // namespace gdb
