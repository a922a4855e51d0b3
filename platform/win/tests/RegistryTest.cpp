// Registry: the byte-level behaviour of the Win32-shaped functions.
#include "win/Registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win/RegistryStore.h"
#include "win/testing/ScopedRegistryRoot.h"

namespace win {
namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture's root_ is constructed before SetUp runs, so this key is created under the
    // scoped root.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Corvane\\Test", 0, nullptr,
                             REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key_, nullptr),
              ERROR_SUCCESS);
  }
  // TearDown runs before the members are destroyed, so the handle is closed while its root still
  // exists.
  void TearDown() override { RegCloseKey(key_); }

  // Passes the bytes and their exact count. No NUL is added, so a test decides itself whether a
  // string is stored with one.
  LONG Set(const std::string& name, DWORD type, const std::string& bytes) {
    return RegSetValueEx(key_, name, 0, type, reinterpret_cast<const BYTE*>(bytes.data()),
                         static_cast<DWORD>(bytes.size()));
  }
  // Creates a key below key_, along with missing parents, and leaves closing the handle to the
  // caller. The check is an EXPECT because ASSERT needs a void function; on failure the result may
  // be null.
  HKEY Create(const std::string& path) {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(key_, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
  }

  testing::ScopedRegistryRoot root_;
  HKEY key_ = nullptr;
};

// The bytes are a std::string for its length, since the data may contain NULs. The label also
// serves as the value's name.
struct ValueCase {
  const char* label;
  DWORD type;
  std::string bytes;
};

// Literals with embedded NULs give their length explicitly, or std::string would cut them at the
// first one. Labels must differ in more than case, because value names ignore case and a later
// entry would replace an earlier one. Type and length need not agree: data is kept as raw bytes,
// even under a type code that has no name.
const std::vector<ValueCase> kValueCases = {
    {"string with its NUL", REG_SZ, std::string("abc\0", 4)},
    {"string without NUL", REG_SZ, "abc"},
    {"zero-byte string", REG_SZ, ""},
    {"UTF-8 string", REG_EXPAND_SZ, std::string("%TEMP%\\\xC3\xA9t\xC3\xA9\0", 13)},
    {"big-endian DWORD", REG_DWORD_BIG_ENDIAN, std::string("\0\0\x01\x02", 4)},
    {"DWORD", REG_DWORD, std::string("\x78\x56\x34\x12", 4)},
    {"binary with NULs and quotes", REG_BINARY, std::string("\0\"%\xFF\n\r", 6)},
    {"multi-string", REG_MULTI_SZ, std::string("a\0b\0\0", 5)},
    {"QWORD", REG_QWORD, std::string("\1\2\3\4\5\6\7\x80", 8)},
    {"unusual type code", 0x1234, "x"},
};

TEST_F(RegistryTest, values_read_back_exactly_with_the_size_protocol) {
  for (const auto& c : kValueCases) ASSERT_EQ(Set(c.label, c.type, c.bytes), ERROR_SUCCESS);
  // Once from the cache, once as another process would read the file.
  for (const bool fromDisk : {false, true}) {
    // After this the values have to come from the hive file, which tests that its text form loses
    // no byte.
    if (fromDisk) DropRegistryCache();
    for (const auto& c : kValueCases) {
      SCOPED_TRACE(std::string(c.label) + (fromDisk ? " (from disk)" : ""));
      DWORD type = 0;
      DWORD size = 0;
      // With no data buffer the call succeeds and reports only type and size, which is how a
      // caller learns how much to allocate.
      ASSERT_EQ(RegQueryValueEx(key_, c.label, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
      EXPECT_EQ(type, c.type);
      EXPECT_EQ(size, c.bytes.size());

      // Four marker bytes follow the room for the value. For "abc" with its NUL the buffer has 8
      // bytes, of which 4 are filled and 4 must remain "#".
      std::string data(c.bytes.size() + 4, '#');
      // The size is the buffer's capacity going in and the value's length coming out, so it is set
      // anew before each call.
      size = static_cast<DWORD>(data.size());
      ASSERT_EQ(RegQueryValueEx(key_, c.label, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                                &size),
                ERROR_SUCCESS);
      EXPECT_EQ(size, c.bytes.size());
      EXPECT_EQ(data.substr(0, size), c.bytes);
      EXPECT_EQ(data.substr(size), "####") << "nothing written past the value";

      // An empty value has no smaller buffer to try, and size 0 minus 1 would wrap around.
      if (!c.bytes.empty()) {
        size = static_cast<DWORD>(c.bytes.size() - 1);
        EXPECT_EQ(RegQueryValueEx(key_, c.label, nullptr, nullptr,
                                  reinterpret_cast<BYTE*>(data.data()), &size),
                  ERROR_MORE_DATA);
        EXPECT_EQ(size, c.bytes.size()) << "the size needed comes back";
      }
    }
  }
}

TEST_F(RegistryTest, query_faults) {
  DWORD size = 4;
  BYTE data[4];
  DWORD reserved = 0;
  EXPECT_EQ(RegQueryValueEx(key_, "missing", nullptr, nullptr, data, &size), ERROR_FILE_NOT_FOUND);
  // The value is four bytes long and fits the buffer, so the errors below come from the arguments
  // and not from the size.
  ASSERT_EQ(Set("v", REG_DWORD, "1234"), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueEx(key_, "v", &reserved, nullptr, data, &size), ERROR_INVALID_PARAMETER);
  // A data buffer without a size is refused, as the call could not know how much it may write.
  EXPECT_EQ(RegQueryValueEx(key_, "v", nullptr, nullptr, data, nullptr), ERROR_INVALID_PARAMETER);
  // The address of a local variable stands for a handle that no registry call gave out.
  EXPECT_EQ(RegQueryValueEx(reinterpret_cast<HKEY>(&size), "v", nullptr, nullptr, data, &size),
            ERROR_INVALID_HANDLE);
  // Null data is an error only with a length: other tests here set a value from null and 0 bytes.
  EXPECT_EQ(RegSetValueEx(key_, "v", 0, REG_BINARY, nullptr, 3), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, default_value_has_the_empty_name_and_value_names_ignore_case) {
  ASSERT_EQ(Set("", REG_SZ, std::string("default\0", 8)), ERROR_SUCCESS);
  ASSERT_EQ(Set("Name", REG_SZ, "first"), ERROR_SUCCESS);
  // This replaces the data of "Name" and adds no third value.
  ASSERT_EQ(Set("NAME", REG_SZ, "second"), ERROR_SUCCESS);
  DWORD values = 0;
  ASSERT_EQ(RegQueryInfoKey(key_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                            nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(values, 2u);
  char name[16];
  DWORD nameSize = sizeof name;
  char data[16];
  DWORD dataSize = sizeof data;
  // Values are listed in the order they were first set, so index 0 is the default value and index
  // 1 is "Name".
  ASSERT_EQ(RegEnumValue(key_, 1, name, &nameSize, nullptr, nullptr, reinterpret_cast<BYTE*>(data),
                         &dataSize),
            ERROR_SUCCESS);
  EXPECT_EQ(std::string(name, nameSize), "Name") << "the name keeps its first case";
  EXPECT_EQ(std::string(data, dataSize), "second");
}

TEST_F(RegistryTest, key_names_ignore_case_and_keep_their_case) {
  // Closing the handle at once shows that a key lives on without one.
  RegCloseKey(Create("MixedCase\\Child"));
  HKEY opened = nullptr;
  // The whole path differs in case from the names created, including the parts made in SetUp.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE\\corvane\\TEST\\mixedcase\\CHILD", 0,
                         KEY_READ, &opened),
            ERROR_SUCCESS);
  RegCloseKey(opened);
  DWORD disposition = 0;
  HKEY again = nullptr;
  ASSERT_EQ(
      RegCreateKeyEx(key_, "MIXEDCASE", 0, nullptr, 0, KEY_READ, nullptr, &again, &disposition),
      ERROR_SUCCESS);
  // The disposition tells that the key was found under its other spelling and not created beside
  // it.
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  RegCloseKey(again);
  char name[32];
  DWORD size = sizeof name;
  ASSERT_EQ(RegEnumKeyEx(key_, 0, name, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::string(name), "MixedCase");
}

TEST_F(RegistryTest, enumeration_of_keys_in_name_order_with_buffer_limits) {
  // The keys are created in reverse order, so the order checked below cannot be that of creation.
  for (const char* name : {"gamma", "Beta", "alpha"}) RegCloseKey(Create(name));
  std::vector<std::string> names;
  for (DWORD i = 0;; ++i) {
    char name[8];
    // The call overwrites size with the name's length, so each round has to start with the full
    // capacity again.
    DWORD size = sizeof name;
    const LONG r = RegEnumKeyEx(key_, i, name, &size);
    if (r == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(r, ERROR_SUCCESS);
    EXPECT_EQ(size, std::string(name).size()) << "length without the NUL";
    names.push_back(name);
  }
  // The order ignores case. A comparison by bytes would put "Beta" before "alpha".
  EXPECT_EQ(names, (std::vector<std::string>{"alpha", "Beta", "gamma"}));

  char shortBuffer[5];  // "alpha" needs 6 bytes with its NUL
  DWORD size = sizeof shortBuffer;
  EXPECT_EQ(RegEnumKeyEx(key_, 0, shortBuffer, &size), ERROR_MORE_DATA);
  EXPECT_EQ(RegEnumKey(key_, 0, shortBuffer, sizeof shortBuffer), ERROR_MORE_DATA);
  // An index past the end is reported as such even though the buffer is short, so a loop still
  // finds its end.
  EXPECT_EQ(RegEnumKey(key_, 3, shortBuffer, sizeof shortBuffer), ERROR_NO_MORE_ITEMS);
  // The capacity counts the NUL and the returned length does not: 6 goes in and 5 comes out.
  size = 6;
  char exact[6];
  EXPECT_EQ(RegEnumKeyEx(key_, 0, exact, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 5u);
}

TEST_F(RegistryTest, enumeration_of_values_in_set_order_with_buffer_limits) {
  ASSERT_EQ(Set("zeta", REG_SZ, std::string("long data\0", 10)), ERROR_SUCCESS);
  // "a" sorts before "zeta" but was set later, so it must come second.
  ASSERT_EQ(Set("a", REG_DWORD, "1234"), ERROR_SUCCESS);
  char name[8];
  BYTE data[4];
  DWORD type = 0;
  DWORD nameSize = 4;  // "zeta" needs 5
  DWORD dataSize = sizeof data;
  EXPECT_EQ(RegEnumValue(key_, 0, name, &nameSize, nullptr, &type, data, &dataSize),
            ERROR_MORE_DATA);
  nameSize = sizeof name;
  // Now the name fits with its NUL, but 10 bytes of data do not fit into 4.
  EXPECT_EQ(RegEnumValue(key_, 0, name, &nameSize, nullptr, &type, data, &dataSize),
            ERROR_MORE_DATA);
  EXPECT_EQ(dataSize, 10u) << "the data size needed";
  nameSize = sizeof name;
  dataSize = 0;
  // Without a data buffer the size of 0 is no error. The call returns name, type and the size
  // needed, as RegQueryValueEx does.
  EXPECT_EQ(RegEnumValue(key_, 0, name, &nameSize, nullptr, &type, nullptr, &dataSize),
            ERROR_SUCCESS);
  EXPECT_EQ(std::string(name), "zeta");
  EXPECT_EQ(dataSize, 10u);
  EXPECT_EQ(type, REG_SZ);
  nameSize = sizeof name;
  dataSize = sizeof data;
  EXPECT_EQ(RegEnumValue(key_, 1, name, &nameSize, nullptr, &type, data, &dataSize), ERROR_SUCCESS);
  EXPECT_EQ(std::string(name), "a");
  nameSize = sizeof name;
  EXPECT_EQ(RegEnumValue(key_, 2, name, &nameSize, nullptr, nullptr, nullptr, nullptr),
            ERROR_NO_MORE_ITEMS);
}

TEST_F(RegistryTest, query_info_reports_counts_and_longest_lengths) {
  RegCloseKey(Create("short"));
  RegCloseKey(Create("a longer name"));
  ASSERT_EQ(Set("value name", REG_BINARY, std::string(300, 'x')), ERROR_SUCCESS);
  ASSERT_EQ(Set("v", REG_SZ, "y"), ERROR_SUCCESS);
  DWORD subKeys = 0, maxSubKey = 0, values = 0, maxValueName = 0, maxValue = 0;
  ASSERT_EQ(RegQueryInfoKey(key_, nullptr, nullptr, nullptr, &subKeys, &maxSubKey, nullptr, &values,
                            &maxValueName, &maxValue),
            ERROR_SUCCESS);
  EXPECT_EQ(subKeys, 2u);
  // Lengths leave out the NUL: "a longer name" has 13 characters and "value name" has 10. The
  // longest data and the longest name are found independently of each other.
  EXPECT_EQ(maxSubKey, 13u);
  EXPECT_EQ(values, 2u);
  EXPECT_EQ(maxValueName, 10u);
  EXPECT_EQ(maxValue, 300u);
}

TEST_F(RegistryTest, delete_key_is_refused_while_it_has_sub_keys) {
  RegCloseKey(Create("Parent\\Child"));
  // A key with sub-keys is kept, so a tree has to be deleted from the bottom up or with
  // RegDeleteTree.
  EXPECT_EQ(RegDeleteKey(key_, "Parent"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKey(key_, "Parent\\Child"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(key_, "Parent"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(key_, "Parent"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, ""), ERROR_ACCESS_DENIED) << "a hive's root stays";
}

TEST_F(RegistryTest, delete_tree_and_handles_to_deleted_keys) {
  // This handle to the deepest key stays open while the tree above it is deleted.
  HKEY child = Create("Tree\\A\\B");
  ASSERT_EQ(RegDeleteTree(key_, "Tree"), ERROR_SUCCESS);
  HKEY opened = nullptr;
  EXPECT_EQ(RegOpenKeyEx(key_, "Tree", 0, KEY_READ, &opened), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(opened, nullptr);
  DWORD size = 0;
  // The handle is still known but its key is gone, which gives a different error from an invalid
  // handle.
  EXPECT_EQ(RegQueryValueEx(child, "", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
  // A handle to a deleted key must still be closed, and exactly once: the second close finds it
  // invalid.
  EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(child), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, handles_enforce_their_access_rights) {
  HKEY readOnly = nullptr;
  // An empty path opens the same key again, here with fewer rights than key_ has.
  ASSERT_EQ(RegOpenKeyEx(key_, "", 0, KEY_READ, &readOnly), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueEx(readOnly, "v", 0, REG_SZ, nullptr, 0), ERROR_ACCESS_DENIED);
  HKEY child = nullptr;
  // Creating a sub-key needs the right on the parent handle; asking only for KEY_READ on the new
  // key does not help.
  EXPECT_EQ(RegCreateKeyEx(readOnly, "New", 0, nullptr, 0, KEY_READ, nullptr, &child, nullptr),
            ERROR_ACCESS_DENIED);
  RegCloseKey(readOnly);
  HKEY createOnly = nullptr;
  ASSERT_EQ(RegOpenKeyEx(key_, "", 0, KEY_CREATE_SUB_KEY, &createOnly), ERROR_SUCCESS);
  DWORD size = 0;
  // No value "v" exists, yet the answer is access denied and not file not found, so rights are
  // checked before the lookup.
  EXPECT_EQ(RegQueryValueEx(createOnly, "v", nullptr, nullptr, nullptr, &size),
            ERROR_ACCESS_DENIED);
  RegCloseKey(createOnly);
}

TEST_F(RegistryTest, injected_write_denial) {
  HKEY machine = nullptr;
  // This handle is opened with full access before the denial, to show later that the denial is
  // checked at each write.
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Corvane", 0, nullptr, 0, KEY_ALL_ACCESS,
                           nullptr, &machine, nullptr),
            ERROR_SUCCESS);
  // The empty path denies writing in the whole hive, as the different keys below show.
  DenyRegistryWrite(HKEY_LOCAL_MACHINE, "");

  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Corvane", 0, KEY_ALL_ACCESS, &key),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Other", 0, nullptr, 0, KEY_WRITE, nullptr,
                           &key, nullptr),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegSetValueEx(machine, "v", 0, REG_SZ, nullptr, 0), ERROR_ACCESS_DENIED)
      << "a handle opened before the denial is refused too";
  EXPECT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, "Software\\Corvane"), ERROR_ACCESS_DENIED);
  // Reading is still allowed; only a request that includes write access fails.
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Corvane", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(RegSetValueEx(key_, "v", 0, REG_SZ, nullptr, 0), ERROR_SUCCESS)
      << "other hives are untouched";

  ClearRegistryDenials();
  // The old handle works again once the denials are cleared, so the refused write did not spoil
  // it.
  EXPECT_EQ(RegSetValueEx(machine, "v", 0, REG_SZ, nullptr, 0), ERROR_SUCCESS);
  RegCloseKey(machine);
}

TEST_F(RegistryTest, malformed_paths) {
  HKEY key = nullptr;
  // A path may not begin with a backslash or contain an empty part, even though the empty path
  // itself is valid.
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "\\Software", 0, KEY_READ, &key), ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegCreateKeyEx(key_, "a\\\\b", 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr),
            ERROR_BAD_PATHNAME);
  // A single name of 256 characters is one longer than Windows allows for a key.
  EXPECT_EQ(
      RegCreateKeyEx(key_, std::string(256, 'k'), 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr),
      ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegOpenKeyEx(key_, "", 0, KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
}

// Needs no fixture, as the texts do not depend on any key. An unknown code gives an empty string,
// so a caller has to supply its own wording.
TEST(FormatMessageTextTest, windows_texts_and_empty_for_unknown_codes) {
  const std::vector<std::pair<LONG, std::string>> cases = {
      {ERROR_SUCCESS, "The operation completed successfully."},
      {ERROR_FILE_NOT_FOUND, "The system cannot find the file specified."},
      {ERROR_ACCESS_DENIED, "Access is denied."},
      {ERROR_INVALID_DATA, "The data is invalid."},
      {ERROR_MORE_DATA, "More data is available."},
      {ERROR_NO_MORE_ITEMS, "No more data is available."},
      {ERROR_KEY_DELETED,
       "Illegal operation attempted on a registry key that has been marked for deletion."},
      {12345, ""},
      {-1, ""},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(FormatMessageText(code), text) << code;
}

}  // namespace
}  // namespace win
