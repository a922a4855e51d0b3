// Registry: the Windows registry functions, over hives kept in files (see RegistryStore.h).
//
// Text is UTF-8 and every size is in bytes: name buffers count bytes including the closing
// NUL, as the ANSI functions count characters. Values keep the exact bytes and type code they
// were given: a REG_SZ stored without its NUL, a zero-byte string or a REG_DWORD_BIG_ENDIAN
// reads back as stored. Key names compare without regard to case and keep the case they were
// created with; paths use backslashes. The default value of a key has the empty name.
// Handles enforce their access rights as Windows does (a handle opened with KEY_READ cannot
// set a value). All functions are thread-safe.
#pragma once

#include <cstdint>
#include <string>

#include "win/ErrorCodes.h"
#include "win/Types.h"

namespace win {

using REGSAM = uint32_t;
using HKEY = struct RegKeyHandle*;

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(uintptr_t{0x80000000});
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(uintptr_t{0x80000001});
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(uintptr_t{0x80000002});
inline const HKEY HKEY_USERS = reinterpret_cast<HKEY>(uintptr_t{0x80000003});

// Value types.
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_DWORD_LITTLE_ENDIAN = 4;
inline constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
inline constexpr DWORD REG_LINK = 6;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_RESOURCE_LIST = 8;
inline constexpr DWORD REG_QWORD = 11;

// Access rights.
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_CREATE_LINK = 0x0020;
inline constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
inline constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
inline constexpr REGSAM DELETE = 0x00010000;
inline constexpr REGSAM READ_CONTROL = 0x00020000;
inline constexpr REGSAM WRITE_DAC = 0x00040000;
inline constexpr REGSAM WRITE_OWNER = 0x00080000;
inline constexpr REGSAM KEY_READ = 0x00020019;
inline constexpr REGSAM KEY_WRITE = 0x00020006;
inline constexpr REGSAM KEY_EXECUTE = 0x00020019;
inline constexpr REGSAM KEY_ALL_ACCESS = 0x000F003F;

// RegCreateKeyEx options and dispositions. Volatile keys are accepted and kept like others.
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_OPTION_VOLATILE = 1;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opens an existing key; an empty subKey opens a new handle to `key` itself.
LONG RegOpenKeyEx(HKEY key, const std::string& subKey, DWORD options, REGSAM access, HKEY* result);

// Opens the key, creating it and any missing parents; `disposition` (may be null) tells which.
LONG RegCreateKeyEx(HKEY key, const std::string& subKey, DWORD reserved, const char* keyClass,
                    DWORD options, REGSAM access, void* security, HKEY* result, DWORD* disposition);

LONG RegCloseKey(HKEY key);

// Size protocol: with data null and size set, *size receives the value's size; with a buffer
// smaller than the value, ERROR_MORE_DATA and *size receives the size needed. type may be null.
LONG RegQueryValueEx(HKEY key, const std::string& name, DWORD* reserved, DWORD* type, BYTE* data,
                     DWORD* size);

LONG RegSetValueEx(HKEY key, const std::string& name, DWORD reserved, DWORD type, const BYTE* data,
                   DWORD size);

LONG RegDeleteValue(HKEY key, const std::string& name);

// Deletes a key without sub-keys (ERROR_ACCESS_DENIED while it has some, as on Windows).
LONG RegDeleteKey(HKEY key, const std::string& subKey);

// Deletes the key and everything below it; an empty subKey empties `key` itself.
LONG RegDeleteTree(HKEY key, const std::string& subKey);

// Enumerates sub-keys in name order (ignoring case). *nameSize holds the buffer size in bytes on
// entry and the name's length without NUL on return. A short buffer gives ERROR_MORE_DATA, an
// index past the end ERROR_NO_MORE_ITEMS. Key classes are always empty here.
LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved = nullptr,
                  char* keyClass = nullptr, DWORD* classSize = nullptr,
                  void* lastWriteTime = nullptr);

// The older form: `nameSize` is the buffer's size in bytes.
LONG RegEnumKey(HKEY key, DWORD index, char* name, DWORD nameSize);

// Enumerates values in the order they were first set; buffers as for RegEnumKeyEx and
// RegQueryValueEx (data may be null to probe its size).
LONG RegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved, DWORD* type,
                  BYTE* data, DWORD* dataSize);

// Any out parameter may be null. Lengths are in bytes without the NUL.
LONG RegQueryInfoKey(HKEY key, char* keyClass, DWORD* classSize, DWORD* reserved, DWORD* subKeys,
                     DWORD* maxSubKeyLen, DWORD* maxClassLen, DWORD* values, DWORD* maxValueNameLen,
                     DWORD* maxValueLen, DWORD* securityDescriptor = nullptr,
                     void* lastWriteTime = nullptr);

// Every change is already on disk when the call that made it returns; this checks the handle.
LONG RegFlushKey(HKEY key);

}  // namespace win
