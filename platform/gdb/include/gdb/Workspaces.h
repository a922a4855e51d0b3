// Opening geodatabase workspaces from C++ code, and the workspace factory class.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "com/ComPtr.h"
#include "com/Variant.h"
#include "gdb/WorkspaceInterfaces.h"

namespace gdb {

class Database;

// Class of the workspace factory (IWorkspaceFactory).
inline constexpr CLSID kClsidWorkspaceFactory =
    com::GuidLiteral("{0A758293-2CD4-4BA0-A357-B42D9AA85584}");

// The workspace of a geodatabase file; every caller gets the same object for
// the same file. A connection file (.sde, .odc) names the file under
// "DATABASE" and gives the workspace's other connection properties. A server's
// connection text, or a connection file holding one, opens the geodatabase in
// the connection's schema (see ServerConnection.h). Opening writes nothing;
// throws com::ComError when the file or schema is missing or not a geodatabase.
com::ComPtr<IDataWorkspace> OpenWorkspace(const std::string& path);
// The same from connection properties ("DATABASE" names the file; all
// properties become the workspace's connection properties).
com::ComPtr<IDataWorkspace> OpenWorkspace(
    const std::vector<std::pair<std::string, com::Variant>>& properties);
// Creates the file (or a server's schema) when missing and its metadata tables where missing,
// then opens it.
com::ComPtr<IDataWorkspace> CreateWorkspace(const std::string& path);
// The database connection of a workspace (any of its interfaces). Throws when
// the object is not a workspace.
std::shared_ptr<Database> ConnectionOf(IUnknown* workspace);

}  // namespace gdb
