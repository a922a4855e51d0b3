// PrivateDataObjectLink: how a generic set ties the generic object at the
// bottom of a new data object to itself. The query for it passes through the
// layers of the data object like any other, so it finds the generic object
// whatever class the set's element class is.
#pragma once

#include <cstdint>

#include "com/ComPtr.h"
#include "com/Unknown.h"

namespace surveycore {

class PrivateDataSet;

// The object's IUnknown, which tells it apart; not counted, so valid while the object lives. Null
// for no object, or one that does not answer.
inline IUnknown* PrivateDataIdentityOf(IUnknown* object) {
  com::ComPtr<IUnknown> identity;
  if (!object ||
      FAILED(object->QueryInterface(IUnknown::kIid, identity.ReleaseAndGetVoidAddress())))
    return nullptr;
  return identity.Get();
}

struct IPrivateDataObjectLink : IUnknown {
  COM_INTERFACE_ID("{11E39B3F-77B4-4AC0-9EAB-108ED55079D8}");
  // `set` is not counted: the set holds the object, and detaches it before it goes.
  virtual void Attach(PrivateDataSet* set, int32_t id) = 0;
  virtual void Detach() = 0;
  // The object's id in `set`; 0 when it is not an object of that set.
  virtual int32_t IdIn(const PrivateDataSet* set) const = 0;
};

}  // namespace surveycore
