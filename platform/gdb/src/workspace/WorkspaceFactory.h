// WorkspaceFactory: opens and creates geodatabase workspaces by path.
#pragma once

#include "com/Object.h"
#include "gdb/WorkspaceInterfaces.h"
#include "gdb/Workspaces.h"

namespace gdb {

// Gives COM callers one stateless object for opening, creating and testing workspaces; the sharing
// of open ones happens in the registry behind it.
class WorkspaceFactory : public com::ComObject<IWorkspaceFactory> {
 public:
  static constexpr GUID kClsid = kClsidWorkspaceFactory;
  static constexpr const char* kProgId = "ovraGeodatabase.WorkspaceFactory.1";
  static constexpr const char* kVersionIndependentProgId = "ovraGeodatabase.WorkspaceFactory";
  static constexpr const char* kDescription = "WorkspaceFactory Class";

  HRESULT OpenFromFile(const com::Bstr& path, int32_t hWnd, IDataWorkspace** workspace) override;
  // The properties must include a non-empty DATABASE, matched without regard to case; the whole
  // list is then set on the workspace.
  HRESULT Open(IPropertySet* properties, int32_t hWnd, IDataWorkspace** workspace) override;
  HRESULT Create(const com::Bstr& path, IDataWorkspace** workspace) override;
  HRESULT IsWorkspace(const com::Bstr& path, VARIANT_BOOL* isWorkspace) override;
};

}  // namespace gdb
