// PrivateDataObjectLink: how a generic set finds the generic object at the bottom of a data
// object of its own. The query for the link passes through the layers of the data object like any
// other, so it finds the generic object whatever class the set's element class is.
#pragma once

#include <cstdint>

#include "com/ComPtr.h"
#include "com/Unknown.h"

namespace surveycore {

// What tells a parent apart: the address of its IUnknown for an object of its own, or the record
// it presents (PrivateDataRecordIdentity), whichever object presents it at the time. A relation to
// a record of a set so holds the record alone, not an object for it. 0 for none.
using PrivateDataIdentity = uintptr_t;

// The identity of the record `id` of the set numbered `setSerial`: odd, where an address is even.
inline PrivateDataIdentity PrivateDataRecordIdentity(uint32_t setSerial, int32_t id) {
  return static_cast<PrivateDataIdentity>(uint64_t{setSerial} << 33 |
                                          uint64_t{static_cast<uint32_t>(id)} << 1 | 1);
}

// The serial of the set whose record `identity` is; 0 for an object's own identity.
inline uint32_t PrivateDataIdentitySet(PrivateDataIdentity identity) {
  return identity & 1 ? static_cast<uint32_t>(uint64_t{identity} >> 33) : 0;
}

// The object's IUnknown, which tells an object of no record apart; not counted, so valid while
// the object lives. Null for no object, or one that does not answer.
inline IUnknown* PrivateDataUnknownOf(IUnknown* object) {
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
