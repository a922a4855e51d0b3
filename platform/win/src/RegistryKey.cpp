// RegistryKey: the common registry uses over the Win32-shaped functions.
#include "win/RegistryKey.h"

#include <utility>

namespace win {

RegistryKey::~RegistryKey() {
  Close();
}

// The source gives up its handle and keeps only a copy of the result code, so a single object owns
// the handle and closes it.
RegistryKey::RegistryKey(RegistryKey&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), result_(other.result_) {}

// The key held so far is closed first, or its handle would leak. Without the self check, Close
// would throw away the very handle being moved.
RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = std::exchange(other.handle_, nullptr);
    result_ = other.result_;
  }
  return *this;
}

// The error code travels with the handle inside the returned object, so a failure reaches the
// caller as a key to be tested rather than as a bare LONG.
RegistryKey RegistryKey::Open(HKEY parent, const std::string& path, REGSAM access) {
  HKEY handle = nullptr;
  const LONG result = RegOpenKeyEx(parent, path, 0, access, &handle);
  return RegistryKey(handle, result);
}

// An existing key is opened rather than replaced. The disposition argument is null, so the caller
// cannot learn which of the two happened.
RegistryKey RegistryKey::Create(HKEY parent, const std::string& path, REGSAM access) {
  HKEY handle = nullptr;
  const LONG result = RegCreateKeyEx(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                     nullptr, &handle, nullptr);
  return RegistryKey(handle, result);
}

// Nulling the handle makes a second Close, such as the destructor's after an explicit one, do
// nothing.
void RegistryKey::Close() {
  if (handle_) RegCloseKey(handle_);
  handle_ = nullptr;
}

// Asks for the size, then reads into a buffer of that size, starting over while the read reports
// ERROR_MORE_DATA. A closed key, a missing value and any other error all give nullopt.
std::optional<RegistryKey::Value> RegistryKey::GetValue(const std::string& name) const {
  if (!handle_) return std::nullopt;
  // The value may grow between the size probe and the read (another process), so retry.
  for (;;) {
    DWORD size = 0;
    Value value;
    if (RegQueryValueEx(handle_, name, nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS)
      return std::nullopt;
    value.bytes.resize(size);
    const LONG r = RegQueryValueEx(handle_, name, nullptr, &value.type,
                                   reinterpret_cast<BYTE*>(value.bytes.data()), &size);
    if (r == ERROR_MORE_DATA) continue;
    if (r != ERROR_SUCCESS) return std::nullopt;
    // The read leaves the true length in size, which is below the buffer's if the value shrank
    // after the probe.
    value.bytes.resize(size);
    return value;
  }
}

std::optional<std::string> RegistryKey::GetString(const std::string& name) const {
  auto value = GetValue(name);
  // REG_EXPAND_SZ text is returned as stored, its %NAME% references unexpanded. All trailing NULs
  // are then dropped, the one SetString adds among them.
  if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ)) return std::nullopt;
  while (!value->bytes.empty() && value->bytes.back() == '\0') value->bytes.pop_back();
  return std::move(value->bytes);
}

std::optional<DWORD> RegistryKey::GetDword(const std::string& name) const {
  const auto value = GetValue(name);
  if (!value || value->type != REG_DWORD || value->bytes.size() != 4) return std::nullopt;
  // Read as unsigned, since a negative char would be sign-extended and set the bits above it. The
  // lowest byte comes first: 78 56 34 12 in hex gives 0x12345678.
  const auto* b = reinterpret_cast<const unsigned char*>(value->bytes.data());
  return static_cast<DWORD>(b[0]) | static_cast<DWORD>(b[1]) << 8 | static_cast<DWORD>(b[2]) << 16 |
         static_cast<DWORD>(b[3]) << 24;
}

// The bytes go out exactly as given, so text needs its terminating NUL already in place, as
// SetString provides.
LONG RegistryKey::SetValue(const std::string& name, DWORD type, const std::string& bytes) {
  if (!handle_) return ERROR_INVALID_HANDLE;
  return RegSetValueEx(handle_, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                       static_cast<DWORD>(bytes.size()));
}

LONG RegistryKey::SetString(const std::string& name, const std::string& value) {
  return SetValue(name, REG_SZ, std::string(value).append(1, '\0'));
}

LONG RegistryKey::SetDword(const std::string& name, DWORD value) {
  const char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                         static_cast<char>((value >> 16) & 0xFF),
                         static_cast<char>((value >> 24) & 0xFF)};
  // The length is explicit because the bytes may hold zeros: 1 is stored as 01 00 00 00, and a
  // constructor looking for a terminator would keep one byte.
  return SetValue(name, REG_DWORD, std::string(bytes, 4));
}

LONG RegistryKey::DeleteValue(const std::string& name) {
  if (!handle_) return ERROR_INVALID_HANDLE;
  return RegDeleteValue(handle_, name);
}

std::vector<std::string> RegistryKey::SubKeyNames() const {
  std::vector<std::string> names;
  DWORD longest = 0;
  if (!handle_ || RegQueryInfoKey(handle_, nullptr, nullptr, nullptr, nullptr, &longest, nullptr,
                                  nullptr, nullptr, nullptr) != ERROR_SUCCESS)
    return names;
  // The probed length leaves out the terminating NUL, hence one more.
  std::string buffer(longest + 1, '\0');
  for (DWORD index = 0;; ++index) {
    // Set afresh each round: the call takes the buffer's capacity here and leaves the name's
    // length in its place.
    DWORD size = static_cast<DWORD>(buffer.size());
    const LONG r = RegEnumKeyEx(handle_, index, buffer.data(), &size);
    if (r == ERROR_MORE_DATA) {  // a longer name arrived since the probe
      buffer.resize(buffer.size() * 2);
      // Cancels the loop's increment so that the same index is asked for again. At index 0 the
      // unsigned value wraps round and the increment brings it back to 0.
      --index;
      continue;
    }
    // Running out of keys ends the loop, and so does any other error; the names gathered so far
    // are returned either way.
    if (r != ERROR_SUCCESS) break;
    names.emplace_back(buffer.data(), size);
  }
  return names;
}

// Works as SubKeyNames does, but probes the longest value name; the null arguments to RegEnumValue
// leave out each value's type and data.
std::vector<std::string> RegistryKey::ValueNames() const {
  std::vector<std::string> names;
  DWORD longest = 0;
  if (!handle_ || RegQueryInfoKey(handle_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, &longest, nullptr) != ERROR_SUCCESS)
    return names;
  std::string buffer(longest + 1, '\0');
  for (DWORD index = 0;; ++index) {
    DWORD size = static_cast<DWORD>(buffer.size());
    const LONG r =
        RegEnumValue(handle_, index, buffer.data(), &size, nullptr, nullptr, nullptr, nullptr);
    if (r == ERROR_MORE_DATA) {
      buffer.resize(buffer.size() * 2);
      --index;
      continue;
    }
    if (r != ERROR_SUCCESS) break;
    names.emplace_back(buffer.data(), size);
  }
  return names;
}

// The temporary key is closed before this returns. False means that the key could not be opened
// with this right, which need not mean that it is absent.
bool RegistryKeyExists(HKEY parent, const std::string& path) {
  return RegistryKey::Open(parent, path, KEY_QUERY_VALUE).IsOpen();
}

LONG RegistryDeleteTree(HKEY parent, const std::string& path) {
  // An empty path would empty the parent itself, which is never what a caller of this meant.
  if (path.empty()) return ERROR_INVALID_PARAMETER;
  return RegDeleteTree(parent, path);
}

}  // namespace win
