// The object map: the module's classes and the component categories it registers, one ordered
// list, with a class factory made for each class row as the module loads and released as it
// unloads. The entry points of a server (ServerEntryPoints.h) walk it.
#pragma once

#include <array>
#include <initializer_list>
#include <vector>

#include "com/ComPtr.h"
#include "symbology/framework/ClassFactory.h"
#include "symbology/framework/ObjectRoot.h"

namespace symbology {

struct ObjectMapEntry {
  const CLSID* clsid = nullptr;  // null in category rows and the terminator
  // The class name of the ProgID, or the category's description.
  const char* name = nullptr;
  com::CreateFunction create = nullptr;
  // The categories the class implements; a category row's own CATID first.
  std::array<const CATID*, 5> categories{};
  // When set, unloading would ask the factory first; set in no row.
  bool unloadHook = false;
  // The error lookup service registered for the class; set in no row.
  const GUID* errorLookup = nullptr;
  int threadingModel = 0;  // 0: Apartment, every row
  bool categoryRow = false;
  com::ComPtr<ClassFactory> factory;  // class rows, from load to unload
};

// The row of class T (which declares kClsid), named `name` in its ProgID.
template <class T>
ObjectMapEntry ClassRow(const char* name, std::initializer_list<const CATID*> categories = {}) {
  ObjectMapEntry row;
  row.clsid = &T::kClsid;
  row.name = name;
  row.create = &CreateObjectRoot<T>;
  size_t next = 0;
  for (const CATID* category : categories)
    if (next < row.categories.size()) row.categories[next++] = category;
  return row;
}

ObjectMapEntry CategoryRow(const CATID& category, const char* description);

class ObjectMap {
 public:
  // The rows in order; the all-zero terminator row is added after them.
  explicit ObjectMap(std::vector<ObjectMapEntry> rows);
  ~ObjectMap();
  ObjectMap(const ObjectMap&) = delete;
  ObjectMap& operator=(const ObjectMap&) = delete;

  const std::vector<ObjectMapEntry>& Rows() const { return rows_; }
  // The factory of the first class row holding `clsid`, asked for `iid`; the walk ends at the
  // first row without a class identifier. CLASS_E_CLASSNOTAVAILABLE, `ppv` untouched, when no
  // row holds it.
  HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** ppv) const;

 private:
  std::vector<ObjectMapEntry> rows_;
};

}  // namespace symbology
