// Workspaces: the C++ entry points to geodatabase workspaces.
#include "gdb/Workspaces.h"

#include "com/ComError.h"
#include "datasource/ConnectionText.h"
#include "gdb/Engines.h"
#include "win/Text.h"
#include "workspace/Workspace.h"
#include "workspace/WorkspaceRegistry.h"

namespace gdb {

// A server's connection text or file opens its schema's geodatabase, through its engine.
// Another connection file names the geodatabase file under DATABASE and gives the workspace's
// other connection properties.
com::ComPtr<IDataWorkspace> OpenWorkspace(const std::string& path) {
  const NamedGeodatabase named = GeodatabaseOf(path);
  if (!named.engine.namesFile || !IsConnectionFile(path))
    return com::ComPtr<IDataWorkspace>(WorkspaceOf(named.text, false).Get());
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
  return com::ComPtr<IDataWorkspace>(WorkspaceOf(GeodatabaseOf(path).text, true).Get());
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
