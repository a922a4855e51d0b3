/*
 * Steps through classes_ to create its next object; the CLSID form creates one too but releases it
 * on return.
 */
#include "quenta/CategoryMgr.h"

namespace quenta {

bool CategoryMgr::CreateNext(REFIID iid, void** object) {
  return classes_.CreateNext(iid, object);
}

bool CategoryMgr::CreateNext(REFIID iid, CLSID* clsid) {
  com::ComPtr<IUnknown> object;
  return classes_.CreateNext(iid, object.ReleaseAndGetVoidAddress(), clsid);
}

}  // namespace quenta
