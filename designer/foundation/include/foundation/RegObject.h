// RegObject: the designer's cursor over the registry.
//
// The caller sets a root key, a key path, a value name, a value type for writing and a
// fallback, then reads or writes Value or calls a key or value operation. Each registry call
// leaves its outcome in LastError (the system's message text, or empty after a success);
// failures are thrown as com::ComError only while RaiseError is on. No key stays open between
// calls.
#pragma once

#include <cstdint>
#include <string>

#include "com/Collection.h"
#include "com/Variant.h"
#include "win/Registry.h"

namespace designer {

class RegObject {
 public:
  // Numbers of the failures raised while RaiseError is on.
  static constexpr HRESULT kKeyError = 26001;
  static constexpr HRESULT kValueError = static_cast<HRESULT>(0x800469A9u);
  static constexpr HRESULT kValueNamesError = static_cast<HRESULT>(0x800469AAu);
  static constexpr HRESULT kKeyNamesError = static_cast<HRESULT>(0x800469ABu);

  win::HKEY ClassKey() const { return classKey_; }
  void SetClassKey(win::HKEY key) { classKey_ = key; }
  // An object default is kept as a reference, anything else as a copy.
  const com::Variant& Default() const { return default_; }
  void SetDefault(const com::Variant& value) { default_ = value; }
  const std::string& LastError() const { return lastError_; }
  bool RaiseError() const { return raiseError_; }
  void SetRaiseError(bool raise) { raiseError_ = raise; }
  const std::string& SubKey() const { return subKey_; }
  void SetSubKey(std::string subKey) { subKey_ = std::move(subKey); }
  const std::string& ValueName() const { return valueName_; }
  void SetValueName(std::string name) { valueName_ = std::move(name); }
  // The registry type Value is written with (win::REG_SZ ... win::REG_MULTI_SZ).
  int32_t ValueType() const { return valueType_; }
  void SetValueType(int32_t type) { valueType_ = type; }

  // Reads by the type stored in the registry; Default when the read fails.
  com::Variant Value();
  // Writes under ValueType. A text with a second "%" at least two places after the first
  // switches ValueType to REG_EXPAND_SZ for this and later writes.
  void SetValue(const com::Variant& value);

  bool KeyExists();
  bool CreateKey();
  // Fails for a key that has sub-keys.
  bool DeleteKey();
  bool DeleteValue();
  // Names of the sub-keys (a name of 260 bytes or more ends the listing) and of the values.
  com::ComPtr<ICollection> KeyNames();
  com::ComPtr<ICollection> ValueNames();

  // Registers a file type: the extension and the class, their open commands and the icon.
  // Leaves ClassKey on HKEY_CLASSES_ROOT, ValueType on REG_SZ and ValueName empty.
  void CreateEXEAssociation(const std::string& exePath, const std::string& className,
                            const std::string& classDescription, std::string extension,
                            int32_t defaultIconIndex);

 private:
  bool CheckResult(win::LONG code);
  void SetLastErrorFromCode(win::LONG code);
  [[noreturn]] void Raise(HRESULT number, const char* source) const;
  // The value's data by its stored type; false when a step fails.
  bool ReadValue(win::HKEY key, com::Variant* result);
  // The data to store under ValueType; false when the value is refused.
  bool EncodeValue(const com::Variant& value, win::DWORD* type, std::string* data);

  win::HKEY classKey_ = nullptr;
  std::string subKey_;
  std::string valueName_;
  com::Variant default_;
  int32_t valueType_ = win::REG_SZ;
  std::string lastError_;
  bool raiseError_ = false;
};

}  // namespace designer
