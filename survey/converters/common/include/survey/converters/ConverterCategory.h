// The component category a converter server announces to its hosts, where outside
// operation-code handler classes register, and the creation of a category's classes.
//
// The category's key is HKEY_LOCAL_MACHINE\SOFTWARE\<key base>\RegisteredCategories\{catid};
// a description given registers the category with the component category manager too.
#pragma once

#include <string>
#include <vector>

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "com/Guid.h"

namespace survey::converters {

// Outside classes may live in process, in a handler or in a server of their own.
inline constexpr DWORD kOutsideClassContext =
    CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

// E_INVALIDARG for a key base that is empty or of 1,001 characters or more; the manager's
// creation failure; E_FAIL when the key cannot be created. The manager's registration of the
// description (cut to 127 characters, under the system's default locale) is not checked.
HRESULT RegisterCategory(const std::string& keyBase, const std::string& description,
                         REFGUID category);
HRESULT RegisterCategory(const std::string& keyBase, REFGUID category);
// The same checks; with `fromManager` the category also leaves the manager (its creation
// failure ends the call). E_FAIL when the key cannot be deleted.
HRESULT UnregisterCategory(const std::string& keyBase, REFGUID category, bool fromManager);

// The classes of `category`, as the category class enumerator gives them: until it stops or
// gives the null identifier.
std::vector<CLSID> CategoryClasses(REFGUID category);

// Objects of every class of `category` that can be created (in process, local or handler
// server) asking for I, in the enumerator's order; classes that cannot be created are skipped.
template <class I>
std::vector<com::ComPtr<I>> CreateCategoryObjects(REFGUID category) {
  std::vector<com::ComPtr<I>> objects;
  for (const CLSID& clsid : CategoryClasses(category)) {
    com::ComPtr<I> object;
    if (SUCCEEDED(CoCreateInstance(clsid, nullptr, kOutsideClassContext, I::kIid,
                                   object.ReleaseAndGetVoidAddress())) &&
        object)
      objects.push_back(object);
  }
  return objects;
}

}  // namespace survey::converters
