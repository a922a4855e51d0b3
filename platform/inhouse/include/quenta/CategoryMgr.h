// CategoryMgr: the classes of a component category, one at a time, in registration order.
#pragma once

#include "com/ComPtr.h"
#include "com/ComponentCategories.h"

namespace quenta {

class CategoryMgr {
 public:
  explicit CategoryMgr(REFCATID catid) : classes_(catid) {}

  // Creates the next class of the category that answers `iid` (classes that cannot be made or
  // lack the interface are passed over); false with a null object at the end.
  bool CreateNext(REFIID iid, void** object);
  template <class T>
  bool CreateNext(REFIID iid, com::ComPtr<T>* object) {
    return CreateNext(iid, object->ReleaseAndGetVoidAddress());
  }
  // The next class of the category whose object answers `iid`; false with GUID_NULL at the
  // end.
  bool CreateNext(REFIID iid, CLSID* clsid);

 private:
  com::CategoryClassEnumerator classes_;
};

}  // namespace quenta
