// WorkspaceFactory: a thin COM face of OpenWorkspace and CreateWorkspace.
#include "workspace/WorkspaceFactory.h"

#include "com/ComError.h"
#include "com/OutParam.h"
#include "com/PropertySet.h"
#include "gdb/Engines.h"
#include "workspace/WorkspaceRegistry.h"

namespace gdb {

// Puts COM signatures over the C++ entry points and keeps no state between calls. The methods
// check their out pointer first; those that open or create then do so inside com::ComCall, whose
// HRESULT they return. Open unpacks a property set into name and value pairs for the overload
// taking a list, while IsWorkspace asks the registry and answers through a flag.
HRESULT WorkspaceFactory::OpenFromFile(const com::Bstr& path, int32_t /*hWnd*/,
                                       IDataWorkspace** workspace) {
  if (HRESULT hr = com::CheckOut(workspace); FAILED(hr)) return hr;
  return com::ComCall([&] { OpenWorkspace(path.str()).CopyTo(workspace); });
}

HRESULT WorkspaceFactory::Open(IPropertySet* properties, int32_t /*hWnd*/,
                               IDataWorkspace** workspace) {
  if (HRESULT hr = com::CheckOut(workspace); FAILED(hr)) return hr;
  if (!properties) return E_INVALIDARG;
  return com::ComCall([&] {
    com::Variant names, values;
    com::ThrowIfFailed(properties->GetAllValues(&names, &values));
    std::vector<std::pair<std::string, com::Variant>> entries;
    // Without a names array the loop runs zero times, and OpenWorkspace then throws E_INVALIDARG
    // because no DATABASE is named.
    for (uint32_t i = 0; names.parray && i < names.parray->ElementCount(); ++i) {
      com::Variant name, value;
      names.parray->GetElement({static_cast<int32_t>(i)}, &name);
      values.parray->GetElement({static_cast<int32_t>(i)}, &value);
      entries.emplace_back(com::ToText(name), value);
    }
    OpenWorkspace(entries).CopyTo(workspace);
  });
}

HRESULT WorkspaceFactory::Create(const com::Bstr& path, IDataWorkspace** workspace) {
  if (HRESULT hr = com::CheckOut(workspace); FAILED(hr)) return hr;
  return com::ComCall([&] { CreateWorkspace(path.str()).CopyTo(workspace); });
}

// A path that opens as no geodatabase gives S_OK with VARIANT_FALSE. IsGeodatabase finds out by
// opening the workspace, or by finding it already open.
HRESULT WorkspaceFactory::IsWorkspace(const com::Bstr& path, VARIANT_BOOL* isWorkspace) {
  if (HRESULT hr = com::CheckOut(isWorkspace); FAILED(hr)) return hr;
  *isWorkspace = VARIANT_FALSE;
  try {
    if (IsGeodatabase(GeodatabaseOf(path.str()).text)) *isWorkspace = VARIANT_TRUE;
  } catch (const com::ComError&) {
    // A connection naming its geodatabase wrongly: false.
  }
  return S_OK;
}

}  // namespace gdb
