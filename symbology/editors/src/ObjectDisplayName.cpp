/*
 * Finds a readable name for a class id. The object itself is asked first, which means creating an
 * instance; then comes the class's registry entry, and last a fixed text.
 */
#include "symbology/editors/ObjectDisplayName.h"

#include <vector>

#include "com/Bstr.h"
#include "display/ObjectInterfaces.h"
#include "quenta/RegKey.h"
#include "symbology/framework/RunningObject.h"
#include "win/ErrorCodes.h"

namespace symbology {
namespace {

// The default value of HKCR\CLSID\{clsid}, or nothing.
bool ReadClassKeyName(REFCLSID clsid, std::string* name) {
  quenta::CRegKey key;
  if (key.Open(win::HKEY_CLASSES_ROOT, "CLSID\\" + com::GuidToString(clsid), win::KEY_READ) !=
      win::ERROR_SUCCESS)
    return false;
  // The size first: no room at all answers the room the value needs.
  char probe = 0;
  win::DWORD size = 0;
  // ERROR_MORE_DATA is the expected answer to the probe, and size then holds the bytes to
  // allocate. Anything else ends the lookup.
  if (key.QueryValue(&probe, "", &size) != win::ERROR_MORE_DATA || size == 0) return false;
  std::vector<char> buffer(size);
  if (key.QueryValue(buffer.data(), "", &size) != win::ERROR_SUCCESS) return false;
  *name = buffer.data();
  return true;
}

}  // namespace

std::string GetObjectDisplayName(REFCLSID clsid) {
  com::ComPtr<ObjectDisplayName> named;
  if (SUCCEEDED(CreateRunningAs(clsid, &named)) && named) {
    com::Bstr name;
    named->DisplayName(&name);
    return name.str();
  }
  std::string keyName;
  if (!ReadClassKeyName(clsid, &keyName)) return "Unnamed Object";
  // Only the part up to the first point is dropped: "Lib.Marker.1" becomes "Marker.1", and a name
  // without a point stays whole.
  const size_t point = keyName.find('.');
  return point == std::string::npos ? keyName : keyName.substr(point + 1);
}

}  // namespace symbology
