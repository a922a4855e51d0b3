// RegistryKey: an open registry key that closes itself, with the common reads and writes.
//
// Strings are written as REG_SZ with their closing NUL, as Windows programs write them; reads
// accept REG_SZ and REG_EXPAND_SZ (not expanded) and drop trailing NULs. Failures come back as
// the registry's result codes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win/Registry.h"

namespace win {

class RegistryKey {
 public:
  RegistryKey() = default;
  ~RegistryKey();
  RegistryKey(RegistryKey&& other) noexcept;
  RegistryKey& operator=(RegistryKey&& other) noexcept;
  RegistryKey(const RegistryKey&) = delete;
  RegistryKey& operator=(const RegistryKey&) = delete;

  // Opens an existing key; check IsOpen() or Result().
  static RegistryKey Open(HKEY parent, const std::string& path, REGSAM access = KEY_READ);
  // Opens the key, creating it and any missing parents.
  static RegistryKey Create(HKEY parent, const std::string& path, REGSAM access = KEY_ALL_ACCESS);

  bool IsOpen() const { return handle_ != nullptr; }
  // The result of the open or create that made this object.
  LONG Result() const { return result_; }
  HKEY Handle() const { return handle_; }
  void Close();

  // nullopt when the value is missing, not a string type, or the key is not open.
  std::optional<std::string> GetString(const std::string& name) const;
  // nullopt when the value is missing or not a 4-byte REG_DWORD.
  std::optional<DWORD> GetDword(const std::string& name) const;
  // The raw bytes and type of a value; nullopt when missing.
  struct Value {
    DWORD type = REG_NONE;
    std::string bytes;
  };
  std::optional<Value> GetValue(const std::string& name) const;

  LONG SetString(const std::string& name, const std::string& value);
  LONG SetDword(const std::string& name, DWORD value);
  LONG SetValue(const std::string& name, DWORD type, const std::string& bytes);
  LONG DeleteValue(const std::string& name);

  // Sub-key names in name order and value names in the order they were set.
  std::vector<std::string> SubKeyNames() const;
  std::vector<std::string> ValueNames() const;

 private:
  RegistryKey(HKEY handle, LONG result) : handle_(handle), result_(result) {}
  HKEY handle_ = nullptr;
  LONG result_ = ERROR_INVALID_HANDLE;
};

bool RegistryKeyExists(HKEY parent, const std::string& path);

// Deletes the key with everything below it; ERROR_FILE_NOT_FOUND when it does not exist,
// ERROR_INVALID_PARAMETER for an empty path.
LONG RegistryDeleteTree(HKEY parent, const std::string& path);

}  // namespace win
