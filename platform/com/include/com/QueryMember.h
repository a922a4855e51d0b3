// Calls by member name.
//
// Where a caller reaches members by name (late binding), the objects that answer
// those names implement a small interface made of them. QueryMember asks an
// object for that interface and fails as a late-bound call does: error 438 when
// the object lacks the members, error 91 when there is no object.
#pragma once

#include "com/ComPtr.h"
#include "com/VbError.h"

namespace com {

template <class I>
ComPtr<I> QueryMember(IUnknown* object) {
  if (!object) throw VbError(kVbObjectNotSet);
  ComPtr<I> members;
  if (FAILED(object->QueryInterface(I::kIid, members.ReleaseAndGetVoidAddress())) || !members)
    throw VbError(kVbMemberNotSupported);
  return members;
}

}  // namespace com
