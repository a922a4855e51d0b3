/*
 * Makes a new user data object carrying `name`, and throws if making or naming it fails.
 */
#include "schematic/UserDataKey.h"

#include "VxUserData.h"

namespace schematic {

com::ComPtr<IVxUserData> UserDataKey(const std::string& name) {
  com::ComPtr<VxUserData> key;
  com::ThrowIfFailed(com::MakeObject(&key));
  com::ThrowIfFailed(key->SetName(name));
  return com::ComPtr<IVxUserData>(key.Get());
}

}  // namespace schematic
