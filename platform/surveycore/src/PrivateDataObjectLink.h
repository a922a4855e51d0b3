// PrivateDataObjectLink: how a generic set finds the generic object at the bottom of a data
// object of its own. The query for the link passes through the layers of the data object like any
// other, so it finds the generic object whatever class the set's element class is.
#pragma once

#include "com/ComPtr.h"
#include "com/Unknown.h"

namespace surveycore {

// The object's IUnknown, which tells it apart; not counted, so valid while the object lives. Null
// for no object, or one that does not answer.
inline IUnknown* PrivateDataIdentityOf(IUnknown* object) {
  com::ComPtr<IUnknown> identity;
  if (!object ||
      FAILED(object->QueryInterface(IUnknown::kIid, identity.ReleaseAndGetVoidAddress())))
    return nullptr;
  return identity.Get();
}

// Only the generic object answers it, with its IDataObject: the identifier has no methods of its
// own, so that it takes no table pointer in each of a million objects.
struct IPrivateDataObjectLink : IUnknown {
  COM_INTERFACE_ID("{11E39B3F-77B4-4AC0-9EAB-108ED55079D8}");
};

}  // namespace surveycore
