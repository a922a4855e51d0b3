/*
 * Keeps one table for the whole process, from class identifier to description, and makes type
 * information objects from it. A lookup copies the entry under the lock and builds the object
 * after releasing it, so an object keeps its own data whatever is registered later.
 */
#include "com/TypeLibrary.h"

#include <map>
#include <mutex>

#include "com/Object.h"
#include "com/OutParam.h"

namespace com {
namespace {

struct Entry {
  std::string library;
  TypeLibraryClass type;
};

struct Libraries {
  std::mutex mutex;
  std::map<GUID, Entry> classes;
};

Libraries& AllLibraries() {
  // Built on first use, so code that registers during static initialization finds it ready.
  static Libraries libraries;
  return libraries;
}

class ClassTypeInformation : public ComObject<ITypeInfo> {
 public:
  explicit ClassTypeInformation(Entry entry) : entry_(std::move(entry)) {}

  HRESULT GetTypeAttr(TYPEATTR** attributes) override {
    if (!attributes) return E_POINTER;
    *attributes = new TYPEATTR{entry_.type.clsid, 0, TKIND_COCLASS};
    return S_OK;
  }
  // Matches the new in GetTypeAttr; the caller owns the attributes until this call.
  void ReleaseTypeAttr(TYPEATTR* attributes) override { delete attributes; }
  HRESULT GetDocumentation(MEMBERID member, Bstr* name, Bstr* docString, DWORD* helpContext,
                           Bstr* helpFile) override {
    // Only the class itself is described, not its members.
    if (member != MEMBERID_NIL) return TYPE_E_ELEMENTNOTFOUND;
    // Each output may be null when the caller does not want it.
    if (name) *name = Bstr(entry_.type.name);
    if (docString) *docString = Bstr(entry_.type.helpText);
    if (helpContext) *helpContext = 0;
    if (helpFile) *helpFile = Bstr();
    return S_OK;
  }

 private:
  Entry entry_;
};

}  // namespace

// Registering a class identifier again replaces its earlier entry.
void RegisterTypeLibrary(const TypeLibrary& library) {
  Libraries& all = AllLibraries();
  std::lock_guard lock(all.mutex);
  for (const TypeLibraryClass& type : library.classes)
    all.classes[type.clsid] = Entry{library.name, type};
}

HRESULT ClassTypeInfo(REFCLSID clsid, ITypeInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  Entry entry;
  {
    Libraries& all = AllLibraries();
    std::lock_guard lock(all.mutex);
    const auto it = all.classes.find(clsid);
    if (it == all.classes.end()) return TYPE_E_ELEMENTNOTFOUND;
    entry = it->second;
  }
  // Detach passes this reference on to the caller, who must release it.
  ComPtr<ClassTypeInformation> object;
  if (HRESULT hr = MakeObject(&object, std::move(entry)); FAILED(hr)) return hr;
  *info = object.Detach();
  return S_OK;
}

}  // namespace com
