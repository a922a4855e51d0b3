/*
 * Reads and writes single named values in an object's value store through one static key item, so
 * a key pointer carries its name only until the next call renames it.
 */
#include "NamedValueStore.h"

#include "com/ComError.h"
#include "schematic/UserDataKey.h"

namespace designer::PlexisUtil {

namespace {

// The one key item the single-value accessors share, named anew before every use.
IVxUserData* SharedKey(const char* name) {
  // The initializer runs on the first call only; later names reach the key through SetName.
  static com::ComPtr<IVxUserData> key = schematic::UserDataKey(name);
  com::ThrowIfFailed(key->SetName(name));
  return key.Get();
}

}  // namespace

com::Variant ReadValue(IUnknown* objectType, const char* name) {
  auto values = As<IVxUserDataValues>(objectType);
  if (!values) com::ThrowIfFailed(E_NOINTERFACE);
  com::Variant value;
  com::ThrowIfFailed(values->GetValue(SharedKey(name), &value));
  return value;
}

void StoreValue(IUnknown* objectType, const char* name, const com::Variant& value) {
  Quietly<bool>(false, [&] {
    auto values = As<IVxUserDataValues>(objectType);
    if (values) com::ThrowIfFailed(values->SetValue(SharedKey(name), value));
    return true;
  });
}

com::Variant ObjectReference(IUnknown* object, VARTYPE type) {
  com::Variant value(object);
  // Only the tag changes, with no QueryInterface, so for VT_DISPATCH the pointer must already be
  // an IDispatch.
  value.vt = type;
  return value;
}

}  // namespace designer::PlexisUtil
