/*
 * Finds the class id of an object in two ways: from its persistence interface, or from the
 * identifier that its SymbolTypeIdentity returns. Both functions accept a null object and answer
 * false when a step fails, so use the class id only after true.
 */
#include "symbology/editors/ObjectClass.h"

#include "com/ClassIdentifier.h"
#include "com/ComPtr.h"
#include "com/Persist.h"
#include "display/ObjectInterfaces.h"

namespace symbology {

bool PersistedClass(IUnknown* object, CLSID* clsid) {
  com::ComPtr<IPersistStream> persist;
  return object && SUCCEEDED(com::QueryTo(object, &persist)) && persist &&
         SUCCEEDED(persist->GetClassID(clsid));
}

bool TypeIdentityClass(IUnknown* object, CLSID* clsid) {
  com::ComPtr<SymbolTypeIdentity> identity;
  if (!object || FAILED(com::QueryTo(object, &identity)) || !identity) return false;
  com::ComPtr<IUnknown> identifier;
  com::ComPtr<IUID> uid;
  return SUCCEEDED(identity->TypeIdentity(identifier.ReleaseAndGetAddressOf())) && identifier &&
         SUCCEEDED(com::QueryTo(identifier.Get(), &uid)) && uid &&
         SUCCEEDED(uid->Guid(clsid, nullptr));
}

}  // namespace symbology
