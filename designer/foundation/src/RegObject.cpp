/*
 * Reads, writes, lists and deletes registry keys and values under the root, subkey and value name
 * held in the object. An operation that opens a key closes it on the way out, and registry results
 * pass through CheckResult, which keeps the text of a failure in lastError_. With raiseError_ set
 * a failure can become a ComError carrying that text; otherwise the caller gets false, a default
 * or an empty list. ReadValue and EncodeValue convert between registry bytes and variants.
 */
#include "foundation/RegObject.h"

#include <vector>

#include "com/ComError.h"
#include "win/Environment.h"

namespace designer {

namespace {

constexpr win::REGSAM kWriteAccess = 0x3F;
// FormatMessage fills a buffer of this many characters; a longer text does not fit.
constexpr size_t kMessageBufferChars = 260;
// RegEnumKey's name buffer.
constexpr win::DWORD kKeyNameBufferChars = 260;

// Closes a key opened by one operation on every path out of it.
class OpenKey {
 public:
  OpenKey() = default;
  ~OpenKey() {
    if (key_) win::RegCloseKey(key_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  win::HKEY* Address() { return &key_; }
  win::HKEY Get() const { return key_; }

 private:
  win::HKEY key_ = nullptr;
};

std::string TrimAtNull(const std::string& text) {
  return text.substr(0, text.find('\0'));
}

// The outer bytes trade places and so do the inner ones: 0x11223344 becomes 0x44332211.
uint32_t SwapByteOrder(uint32_t value) {
  return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

bool IsByteArray(const com::Variant& value) {
  return value.vt == (VT_ARRAY | VT_UI1) && value.parray && value.parray->Dims() == 1;
}

// The range from VT_I2 to VT_DATE takes in 16- and 32-bit integers, floating-point numbers,
// currency and dates. Text is refused, even "5".
bool IsNumericForDword(VARTYPE vt) {
  return (vt >= VT_I2 && vt <= VT_DATE) || vt == VT_BOOL || vt == VT_DECIMAL || vt == VT_UI1;
}

com::Variant ByteArray(const std::string& bytes) {
  auto array = com::SafeArray::Create1D(VT_UI1, static_cast<uint32_t>(bytes.size()));
  for (uint32_t i = 0; i < bytes.size(); ++i)
    array->At(i) = com::Variant(static_cast<uint8_t>(bytes[i]));
  return com::Variant(std::move(array));
}

}  // namespace

// Success clears the earlier text, so lastError_ shows no failure from before the latest checked
// call.
bool RegObject::CheckResult(win::LONG code) {
  if (code == win::ERROR_SUCCESS) {
    lastError_.clear();
    return true;
  }
  SetLastErrorFromCode(code);
  return false;
}

void RegObject::SetLastErrorFromCode(win::LONG code) {
  std::string text = TrimAtNull(win::FormatMessageText(code));
  // A message of 260 characters or more gives an empty text, not a cut one.
  lastError_ = text.size() < kMessageBufferChars ? text : std::string();
}

void RegObject::Raise(HRESULT number, const char* source) const {
  throw com::ComError(number, lastError_, source);
}

// Works in two steps: a first query learns the type and length, and a second fetches the bytes
// into a buffer chosen for that type. A false return leaves the result untouched.
bool RegObject::ReadValue(win::HKEY key, com::Variant* result) {
  win::DWORD type = 0;
  win::DWORD size = 0;
  win::BYTE probe[4] = {};
  win::LONG code = win::RegQueryValueEx(key, valueName_, nullptr, &type, probe, &size);
  // size goes in as 0, so a value with data answers ERROR_MORE_DATA and still reports its type and
  // length; that is the expected case, not a failure.
  if (code != win::ERROR_MORE_DATA && !CheckResult(code)) return false;

  switch (type) {
    case win::REG_SZ:
    case win::REG_EXPAND_SZ:
    case win::REG_MULTI_SZ: {
      // The last stored character (the terminating NUL) is dropped; a value with no bytes
      // at all has nothing to drop and fails.
      if (size == 0) return false;
      std::string buffer(size, '\0');
      if (!CheckResult(win::RegQueryValueEx(key, valueName_, nullptr, nullptr,
                                            reinterpret_cast<win::BYTE*>(buffer.data()), &size)))
        return false;
      // "abc" stored with its NUL has size 4 and is cut to 3. In a REG_MULTI_SZ the NULs between
      // the strings stay.
      buffer.resize(size == 0 ? 0 : size - 1);
      *result =
          com::Variant(type == win::REG_EXPAND_SZ ? win::ExpandEnvironmentStrings(buffer) : buffer);
      return true;
    }
    case win::REG_DWORD:
    case win::REG_DWORD_BIG_ENDIAN: {
      // A four-byte buffer: a longer value fails, a shorter one reads zero-extended.
      win::BYTE bytes[4] = {};
      win::DWORD bytesSize = sizeof bytes;
      if (!CheckResult(win::RegQueryValueEx(key, valueName_, nullptr, nullptr, bytes, &bytesSize)))
        return false;
      // The lowest byte comes first: 01 02 00 00 gives 0x0201, or 513. A big-endian 00 00 00 05
      // first reads as 0x05000000, and the swap makes it 5.
      uint32_t value = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                       (static_cast<uint32_t>(bytes[2]) << 16) |
                       (static_cast<uint32_t>(bytes[3]) << 24);
      if (type == win::REG_DWORD_BIG_ENDIAN) value = SwapByteOrder(value);
      *result = com::Variant(static_cast<int32_t>(value));
      return true;
    }
    // REG_BINARY and the types not handled above come back as a byte array, empty for a value
    // without bytes.
    default: {
      std::string buffer(size, '\0');
      if (size > 0 &&
          !CheckResult(win::RegQueryValueEx(key, valueName_, nullptr, nullptr,
                                            reinterpret_cast<win::BYTE*>(buffer.data()), &size)))
        return false;
      buffer.resize(size);
      *result = ByteArray(buffer);
      return true;
    }
  }
}

com::Variant RegObject::Value() {
  com::Variant result;
  bool read = false;
  {
    OpenKey key;
    if (CheckResult(win::RegOpenKeyEx(classKey_, subKey_, 0, win::KEY_QUERY_VALUE, key.Address())))
      read = ReadValue(key.Get(), &result);
  }
  if (read) return result;
  // The default stands in for a failed read, so even with raiseError_ an error is raised only when
  // no default was set.
  if (default_.IsEmpty() && raiseError_) Raise(kValueError, ".RegObject.Get_Value");
  return default_;
}

// The object's value type decides the stored form, not the variant's own kind; a value that does
// not suit it gives false with the text for invalid data.
bool RegObject::EncodeValue(const com::Variant& value, win::DWORD* type, std::string* data) {
  switch (valueType_) {
    case win::REG_SZ:
    case win::REG_EXPAND_SZ:
    case win::REG_MULTI_SZ: {
      std::string text = com::ToText(value);
      size_t percent = text.find('%');
      // Two percent signs with something between them are taken as an environment reference: "%A%"
      // has them at 0 and 2 and matches, while "%%" does not, as the search starts at percent + 2.
      // valueType_ itself changes, so later texts written through this object are stored as
      // REG_EXPAND_SZ too.
      if (percent != std::string::npos && text.find('%', percent + 2) != std::string::npos)
        valueType_ = win::REG_EXPAND_SZ;
      *type = static_cast<win::DWORD>(valueType_);
      *data = text + '\0';
      return true;
    }
    case win::REG_DWORD:
    case win::REG_DWORD_BIG_ENDIAN: {
      if (!IsNumericForDword(value.vt)) break;
      uint32_t number = static_cast<uint32_t>(com::ToInt32(value));
      if (valueType_ == win::REG_DWORD_BIG_ENDIAN) number = SwapByteOrder(number);
      *type = static_cast<win::DWORD>(valueType_);
      data->clear();
      for (int shift = 0; shift < 32; shift += 8)
        *data += static_cast<char>((number >> shift) & 0xFF);
      return true;
    }
    case win::REG_BINARY: {
      if (!IsByteArray(value)) break;
      *type = win::REG_BINARY;
      data->clear();
      for (uint32_t i = 0; i < value.parray->ElementCount(); ++i)
        *data += static_cast<char>(value.parray->At(i).bVal);
      return true;
    }
    default:
      break;
  }
  SetLastErrorFromCode(win::ERROR_INVALID_DATA);
  return false;
}

void RegObject::SetValue(const com::Variant& value) {
  bool written = false;
  try {
    OpenKey key;
    if (CheckResult(win::RegCreateKeyEx(classKey_, subKey_, 0, "", win::REG_OPTION_NON_VOLATILE,
                                        kWriteAccess, nullptr, key.Address(), nullptr))) {
      win::DWORD type = 0;
      std::string data;
      if (EncodeValue(value, &type, &data)) {
        written = CheckResult(win::RegSetValueEx(key.Get(), valueName_, 0, type,
                                                 reinterpret_cast<const win::BYTE*>(data.data()),
                                                 static_cast<win::DWORD>(data.size())));
      }
    }
  } catch (const com::ComError&) {
    // A value without a text form, or a number out of range: LastError keeps what the last
    // registry call left there.
  }
  // Raised outside the try block, whose handler would otherwise swallow this ComError.
  if (!written && raiseError_) Raise(kValueError, ".RegObject.Let_Value");
}

// With raiseError_ set a missing key raises instead of giving false. A key that exists but cannot
// be opened for reading counts as missing too.
bool RegObject::KeyExists() {
  OpenKey key;
  if (CheckResult(win::RegOpenKeyEx(classKey_, subKey_, 0, win::KEY_QUERY_VALUE, key.Address())))
    return true;
  if (raiseError_) Raise(kKeyError, ".RegObject.KeyExists");
  return false;
}

bool RegObject::CreateKey() {
  OpenKey key;
  if (CheckResult(win::RegCreateKeyEx(classKey_, subKey_, 0, "", win::REG_OPTION_NON_VOLATILE,
                                      kWriteAccess, nullptr, key.Address(), nullptr)))
    return true;
  if (raiseError_) Raise(kKeyError, ".RegObject.CreateKey");
  return false;
}

bool RegObject::DeleteKey() {
  if (CheckResult(win::RegDeleteKey(classKey_, subKey_))) return true;
  if (raiseError_) Raise(kKeyError, ".RegObject.DeleteKey");
  return false;
}

bool RegObject::DeleteValue() {
  bool deleted = false;
  {
    OpenKey key;
    // Opens rather than creates, so deleting from a missing key fails and does not bring the key
    // into being.
    if (CheckResult(win::RegOpenKeyEx(classKey_, subKey_, 0, kWriteAccess, key.Address())))
      deleted = CheckResult(win::RegDeleteValue(key.Get(), valueName_));
  }
  if (!deleted && raiseError_) Raise(kKeyError, ".RegObject.DeleteValue");
  return deleted;
}

com::ComPtr<ICollection> RegObject::KeyNames() {
  com::ComPtr<com::Collection> names;
  com::ThrowIfFailed(com::MakeObject(&names));
  OpenKey key;
  if (!CheckResult(
          win::RegOpenKeyEx(classKey_, subKey_, 0, win::KEY_ENUMERATE_SUB_KEYS, key.Address()))) {
    if (raiseError_) Raise(kKeyNamesError, ".RegObject.KeyNames");
    return names;
  }
  for (win::DWORD index = 0;; ++index) {
    char buffer[kKeyNameBufferChars] = {};
    // size goes in as the room available and comes back as the name's length, so it is set again
    // on each pass.
    win::DWORD size = kKeyNameBufferChars;
    // The loop ends at the first failing call, normally the one past the last key, so after a full
    // listing lastError_ holds the text for that code.
    if (!CheckResult(win::RegEnumKeyEx(key.Get(), index, buffer, &size))) break;
    names->Add(com::Variant(TrimAtNull(std::string(buffer, size))), com::Variant(), com::Variant(),
               com::Variant());
  }
  return names;
}

com::ComPtr<ICollection> RegObject::ValueNames() {
  com::ComPtr<com::Collection> names;
  com::ThrowIfFailed(com::MakeObject(&names));
  OpenKey key;
  win::DWORD longest = 0;
  if (!CheckResult(win::RegOpenKeyEx(classKey_, subKey_, 0, win::KEY_QUERY_VALUE, key.Address())) ||
      !CheckResult(win::RegQueryInfoKey(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, &longest, nullptr))) {
    if (raiseError_) Raise(kValueNamesError, ".RegObject.ValueNames");
    return names;
  }
  for (win::DWORD index = 0;; ++index) {
    // longest does not count the terminating NUL, hence the extra place: a longest name of 12
    // characters gets a buffer of 13.
    std::vector<char> buffer(longest + 1, '\0');
    win::DWORD size = longest + 1;
    if (!CheckResult(win::RegEnumValue(key.Get(), index, buffer.data(), &size, nullptr, nullptr,
                                       nullptr, nullptr)))
      break;
    names->Add(com::Variant(TrimAtNull(std::string(buffer.data(), size))), com::Variant(),
               com::Variant(), com::Variant());
  }
  return names;
}

// Redirects this object: its root, subkey, value type and value name are overwritten and stay so
// afterwards. Each step goes through SetValue, so with raiseError_ set the first failure ends the
// sequence with the earlier keys already written.
void RegObject::CreateEXEAssociation(const std::string& exePath, const std::string& className,
                                     const std::string& classDescription, std::string extension,
                                     int32_t defaultIconIndex) {
  if (!extension.starts_with(".")) extension = "." + extension;
  classKey_ = win::HKEY_CLASSES_ROOT;
  valueType_ = win::REG_SZ;
  valueName_.clear();
  // The program path is quoted as well as the document, so that a path with blanks cannot
  // name another program.
  const std::string command = "\"" + exePath + "\" \"%1\"";
  auto write = [this](std::string key, const std::string& value) {
    subKey_ = std::move(key);
    SetValue(com::Variant(value));
  };
  write(extension, className);
  write(extension + "\\shell\\open\\command", command);
  write(className, classDescription);
  write(className + "\\shell\\open\\command", command);
  // A negative index leaves the icon entry unwritten; index 0 with "a.exe" writes "a.exe,0".
  if (defaultIconIndex >= 0)
    write(className + "\\DefaultIcon", exePath + "," + std::to_string(defaultIconIndex));
}

}  // namespace designer
