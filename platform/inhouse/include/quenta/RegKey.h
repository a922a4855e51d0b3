// CRegKey: the registry key class the pages use for their picture folders. Every member
// answers a registry result code, ERROR_SUCCESS (0) for success.
#pragma once

#include <string>

#include "win/Registry.h"

namespace quenta {

class CRegKey {
 public:
  CRegKey() = default;
  ~CRegKey() { Close(); }
  CRegKey(const CRegKey&) = delete;
  CRegKey& operator=(const CRegKey&) = delete;

  // Opens an existing key (closing the one held).
  win::LONG Open(win::HKEY parent, const std::string& path,
                 win::REGSAM access = win::KEY_READ | win::KEY_WRITE);
  // Reads a string value into `buffer`, whose size `size` counts characters with the closing
  // NUL. A value that does not fit fails with ERROR_MORE_DATA, `size` then giving the size it
  // needs; a value that is no string fails with ERROR_INVALID_DATA. Either way the buffer keeps
  // what it held.
  win::LONG QueryValue(char* buffer, const std::string& name, win::DWORD* size);
  // Writes `value` as a string value.
  win::LONG SetValue(const std::string& value, const std::string& name);
  win::LONG Close();

  bool IsOpen() const { return key_ != nullptr; }

 private:
  win::HKEY key_ = nullptr;
};

}  // namespace quenta
