/*
 * Holds one registry key handle in key_ and reads and writes string values through it. While key_
 * is null, QueryValue and SetValue return ERROR_INVALID_HANDLE.
 */
#include "quenta/RegKey.h"

#include <cstring>
#include <vector>

namespace quenta {

win::LONG CRegKey::Open(win::HKEY parent, const std::string& path, win::REGSAM access) {
  // Releases a key that is still open, whose handle would otherwise be overwritten and lost.
  Close();
  return win::RegOpenKeyEx(parent, path, 0, access, &key_);
}

win::LONG CRegKey::QueryValue(char* buffer, const std::string& name, win::DWORD* size) {
  if (!key_) return win::ERROR_INVALID_HANDLE;
  if (!buffer || !size) return win::ERROR_INVALID_PARAMETER;
  win::DWORD type = win::REG_NONE;
  win::DWORD bytes = 0;
  // The first query passes no buffer and only learns the type and byte count; the second fetches
  // the data.
  if (win::LONG result = win::RegQueryValueEx(key_, name, nullptr, &type, nullptr, &bytes);
      result != win::ERROR_SUCCESS)
    return result;
  if (type != win::REG_SZ && type != win::REG_EXPAND_SZ) return win::ERROR_INVALID_DATA;
  std::vector<win::BYTE> data(bytes);
  if (win::LONG result = win::RegQueryValueEx(key_, name, nullptr, &type, data.data(), &bytes);
      result != win::ERROR_SUCCESS)
    return result;
  // A string may be stored with or without its closing NULs.
  while (bytes > 0 && data[bytes - 1] == 0) --bytes;
  // The size counts the closing NUL. For "abc" 4 is needed; a caller offering 3 gets 4 back in
  // size with ERROR_MORE_DATA, and the buffer stays untouched.
  if (bytes + 1 > *size) {
    *size = bytes + 1;
    return win::ERROR_MORE_DATA;
  }
  std::memcpy(buffer, data.data(), bytes);
  buffer[bytes] = '\0';
  *size = bytes + 1;
  return win::ERROR_SUCCESS;
}

win::LONG CRegKey::SetValue(const std::string& value, const std::string& name) {
  if (!key_) return win::ERROR_INVALID_HANDLE;
  // The extra byte stores the closing NUL along with the text.
  return win::RegSetValueEx(key_, name, 0, win::REG_SZ,
                            reinterpret_cast<const win::BYTE*>(value.c_str()),
                            static_cast<win::DWORD>(value.size() + 1));
}

win::LONG CRegKey::Close() {
  if (!key_) return win::ERROR_SUCCESS;
  const win::LONG result = win::RegCloseKey(key_);
  // Cleared whatever the result, so closing again does nothing and reports success.
  key_ = nullptr;
  return result;
}

}  // namespace quenta
