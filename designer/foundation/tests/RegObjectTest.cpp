/*
 * Checks RegObject from both sides: bytes planted with Store are read back through it, and values
 * written through it are inspected raw with Stored. One reg_ object carries its root, sub-key,
 * value name, value type, default and last error from call to call, so setters must run before the
 * read or write they affect, and a change made early in a test still holds at its end. Errors are
 * read from LastError by default and arrive as com::ComError once SetRaiseError is on.
 */
#include "foundation/RegObject.h"

#include <gtest/gtest.h>

#include "com/ComError.h"
#include "win/Environment.h"
#include "win/testing/ScopedRegistryRoot.h"
#include "win/testing/ScopedServices.h"

namespace designer {
namespace {

constexpr const char* kKey = "Software\\Ovra\\Plexis\\Designer";

class RegObjectTest : public ::testing::Test {
 protected:
  // Every test starts at kKey with no value name chosen. A test that moves the sub-key stays there
  // until it sets another.
  RegObjectTest() {
    reg_.SetClassKey(win::HKEY_CURRENT_USER);
    reg_.SetSubKey(kKey);
  }

  // Stores raw bytes under `name`, bypassing RegObject.
  void Store(const std::string& name, win::DWORD type, const std::string& bytes) {
    win::HKEY key = nullptr;
    // RegCreateKeyEx opens the key if it is already there, so repeated calls add values to the
    // same key. A failed ASSERT leaves only Store, not the calling test, but it does keep the null
    // handle from being used below.
    ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_CURRENT_USER, kKey, 0, "", 0, win::KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
              win::ERROR_SUCCESS);
    // The size is exactly that of `bytes`, with no terminator added. A text ends in NUL only when
    // the caller puts one in.
    EXPECT_EQ(
        win::RegSetValueEx(key, name, 0, type, reinterpret_cast<const win::BYTE*>(bytes.data()),
                           static_cast<win::DWORD>(bytes.size())),
        win::ERROR_SUCCESS);
    win::RegCloseKey(key);
  }

  // The stored type and bytes of `name`.
  std::pair<win::DWORD, std::string> Stored(const std::string& name) {
    win::HKEY key = nullptr;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // The path comes from reg_, so the lookup follows the sub-key in use, but the root is fixed to
    // HKEY_CURRENT_USER.
    EXPECT_EQ(
        win::RegOpenKeyEx(win::HKEY_CURRENT_USER, reg_.SubKey(), 0, win::KEY_QUERY_VALUE, &key),
        win::ERROR_SUCCESS);
    win::DWORD type = 0;
    win::DWORD size = 0;
    // The first query passes no buffer and only learns type and size; the second fills a string of
    // that size. Neither result is checked: a value that was never written is expected to come
    // back as empty bytes.
    win::RegQueryValueEx(key, name, nullptr, &type, nullptr, &size);
    std::string bytes(size, '\0');
    win::RegQueryValueEx(key, name, nullptr, nullptr, reinterpret_cast<win::BYTE*>(bytes.data()),
                         &size);
    win::RegCloseKey(key);
    return {type, bytes};
  }

  // Leaves `name` selected in reg_, so a later Value, SetValue or DeleteValue acts on it too.
  com::Variant Read(const std::string& name) {
    reg_.SetValueName(name);
    return reg_.Value();
  }

  // Members are destroyed in reverse order, so reg_ goes before the registry root and the services
  // it works on.
  win::testing::ScopedRegistryRoot root_;
  win::testing::ScopedServices services_;
  RegObject reg_;
};

TEST_F(RegObjectTest, failed_reads_return_the_default_unchanged) {
  // Storing this value also creates kKey, so the first two cases miss only the value while
  // "Software\\Nowhere" misses the key. The value itself exists but has zero bytes, which must
  // count as a failed read and not as an empty text.
  Store("Empty", win::REG_SZ, "");
  struct Case {
    const char* subKey;
    const char* name;
    com::Variant fallback;
  } cases[] = {
      {kKey, "Missing", com::Variant(int32_t{42})},
      {kKey, "Missing", com::Variant("fallback")},
      {"Software\\Nowhere", "Missing", com::Variant(int16_t{7})},
      {kKey, "Empty", com::Variant("no bytes at all")},
  };
  for (const Case& c : cases) {
    reg_.SetSubKey(c.subKey);
    reg_.SetDefault(c.fallback);
    com::Variant value = Read(c.name);
    EXPECT_EQ(value, c.fallback) << c.subKey << " " << c.name;
  }
}

TEST_F(RegObjectTest, reads_by_the_stored_type) {
  // The explicit length keeps the NUL; a std::string built from the bare literal would stop before
  // it.
  Store("Text", win::REG_SZ, std::string("abc\0", 4));
  // Reading text drops the last byte whatever it is: "abc" without a terminator gives "ab", and
  // the five bytes of "Multi" give four.
  Store("NoNul", win::REG_SZ, "abc");
  Store("Multi", win::REG_MULTI_SZ, std::string("a\0b\0\0", 5));
  Store("Minus", win::REG_DWORD, "\xFF\xFF\xFF\xFF");
  // The high byte comes first, so 00 00 01 02 reads as 0x0102, which is 258.
  Store("Big", win::REG_DWORD_BIG_ENDIAN, std::string("\0\0\x01\x02", 4));
  // Only one byte is stored for a four-byte type. It reads as 5, so the absent bytes must count as
  // zero and not as leftovers.
  Store("Short", win::REG_DWORD, "\x05");
  struct Case {
    const char* name;
    com::Variant expected;
  } cases[] = {
      {"Text", com::Variant("abc")},
      {"NoNul", com::Variant("ab")},
      {"Multi", com::Variant(std::string("a\0b\0", 4))},
      {"Minus", com::Variant(int32_t{-1})},
      {"Big", com::Variant(int32_t{0x0102})},
      {"Short", com::Variant(int32_t{5})},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.name), c.expected) << c.name;
}

TEST_F(RegObjectTest, other_types_read_as_their_exact_bytes) {
  Store("Blob", win::REG_BINARY, std::string("\x01\x00\x7F", 3));
  com::Variant value = Read("Blob");
  // Must stop the test on a mismatch, because the lines below dereference parray, which is only
  // meaningful in an array variant. The zero in the middle shows that binary data is not cut at a
  // NUL.
  ASSERT_EQ(value.vt, VT_ARRAY | VT_UI1);
  ASSERT_EQ(value.parray->ElementCount(), 3u);
  EXPECT_EQ(value.parray->At(0).bVal, 1);
  EXPECT_EQ(value.parray->At(1).bVal, 0);
  EXPECT_EQ(value.parray->At(2).bVal, 0x7F);
}

TEST_F(RegObjectTest, expandable_text_is_expanded_on_reading) {
  // Set before the read because the variable is looked up at that moment: the stored text keeps
  // %PLEXTEST%. The length 13 is ten characters for the name with its signs, two for "\\x" and one
  // for the terminator.
  win::SetEnvironmentOverride("PLEXTEST", "C:\\Temp");
  Store("Path", win::REG_EXPAND_SZ, std::string("%PLEXTEST%\\x\0", 13));
  EXPECT_EQ(Read("Path"), com::Variant("C:\\Temp\\x"));
}

// The value type decides the stored form, not the type of the variant. Halves round to the even
// number, so 2.5 stores 2 and 3.5 stores 4. True stores as four FF bytes because a COM true is -1.
// Text gets its terminator added, so "-12" takes four bytes.
TEST_F(RegObjectTest, writes_by_the_value_type) {
  struct Case {
    int32_t valueType;
    com::Variant value;
    win::DWORD storedType;
    std::string storedBytes;
  } cases[] = {
      {win::REG_SZ, com::Variant(int32_t{5}), win::REG_SZ, std::string("5\0", 2)},
      {win::REG_SZ, com::Variant(int32_t{-12}), win::REG_SZ, std::string("-12\0", 4)},
      {win::REG_DWORD, com::Variant(2.5), win::REG_DWORD, std::string("\x02\0\0\0", 4)},
      {win::REG_DWORD, com::Variant(3.5), win::REG_DWORD, std::string("\x04\0\0\0", 4)},
      {win::REG_DWORD, com::Variant(true), win::REG_DWORD, "\xFF\xFF\xFF\xFF"},
      {win::REG_DWORD_BIG_ENDIAN, com::Variant(int32_t{1}), win::REG_DWORD_BIG_ENDIAN,
       std::string("\0\0\0\x01", 4)},
  };
  for (const Case& c : cases) {
    reg_.SetValueName("V");
    reg_.SetValueType(c.valueType);
    reg_.SetValue(c.value);
    EXPECT_EQ(Stored("V"), std::make_pair(c.storedType, c.storedBytes)) << c.valueType;
  }
  // A round trip: the write puts the high byte first and the read must undo that, or 1 would
  // return as 0x01000000.
  reg_.SetValueType(win::REG_DWORD_BIG_ENDIAN);
  reg_.SetValue(com::Variant(int32_t{1}));
  EXPECT_EQ(Read("V"), com::Variant(int32_t{1}));
}

// The type switches only when two percent signs have at least one character between them. "50%"
// has a single sign, and in "%%" and "a%%b" the signs touch, so those three stay plain text.
TEST_F(RegObjectTest, two_percent_signs_apart_switch_to_expandable_text_for_good) {
  struct Case {
    const char* text;
    int32_t typeAfter;
  } cases[] = {
      {"%TEMP%\\x", win::REG_EXPAND_SZ},
      {"%a%", win::REG_EXPAND_SZ},
      {"50%", win::REG_SZ},
      {"%%", win::REG_SZ},
      {"a%%b", win::REG_SZ},
  };
  for (const Case& c : cases) {
    // The switch changes the object's own value type, so it has to be reset for each case;
    // otherwise the first case would decide the rest.
    reg_.SetValueType(win::REG_SZ);
    reg_.SetValueName("P");
    reg_.SetValue(com::Variant(c.text));
    EXPECT_EQ(reg_.ValueType(), c.typeAfter) << c.text;
    EXPECT_EQ(Stored("P").first, static_cast<win::DWORD>(c.typeAfter)) << c.text;
  }
  // The switch stays for later writes of plain text.
  reg_.SetValue(com::Variant("%TEMP%"));
  // The last case of the loop left REG_SZ behind, so it is the write of "%TEMP%" just above that
  // switches the type this plain text inherits.
  reg_.SetValue(com::Variant("plain"));
  EXPECT_EQ(Stored("P").first, win::REG_EXPAND_SZ);
}

// Raising is off here, so a refusal shows only in LastError. Nothing may be stored either, hence
// the check for empty bytes.
TEST_F(RegObjectTest, refused_shapes_record_the_invalid_data_text) {
  struct Case {
    int32_t valueType;
    com::Variant value;
  } cases[] = {
      {win::REG_DWORD, com::Variant("5")},
      {win::REG_BINARY, com::Variant("bytes")},
      {win::REG_LINK, com::Variant("link")},
      {0, com::Variant("none")},
      {8, com::Variant("list")},
  };
  for (const Case& c : cases) {
    reg_.SetValueName("Refused");
    reg_.SetValueType(c.valueType);
    reg_.SetValue(c.value);
    EXPECT_EQ(reg_.LastError(), win::FormatMessageText(win::ERROR_INVALID_DATA)) << c.valueType;
    EXPECT_EQ(Stored("Refused").second, "") << c.valueType;
  }
}

TEST_F(RegObjectTest, raise_error_raises_with_number_source_and_system_text) {
  reg_.SetRaiseError(true);
  reg_.SetValueName("Missing");
  try {
    reg_.Value();
    // FAIL records the failure and returns from the test, so it does not reach the handler below
    // as a com::ComError.
    FAIL() << "no error raised";
  } catch (const com::ComError& e) {
    // HRESULT is signed and this number has its top bit set, so it is compared as unsigned.
    EXPECT_EQ(static_cast<uint32_t>(e.Number()), 0x800469A9u);
    EXPECT_EQ(e.Source(), ".RegObject.Get_Value");
    EXPECT_EQ(e.Description(), win::FormatMessageText(win::ERROR_FILE_NOT_FOUND));
  }
  // A default of any kind keeps the read quiet.
  reg_.SetDefault(com::Variant(""));
  EXPECT_EQ(reg_.Value(), com::Variant(""));

  // The default set above quiets reads only: a refused write still raises, under the source name
  // Let_Value.
  reg_.SetValueType(win::REG_DWORD);
  try {
    reg_.SetValue(com::Variant("text"));
    FAIL() << "no error raised";
  } catch (const com::ComError& e) {
    EXPECT_EQ(static_cast<uint32_t>(e.Number()), 0x800469A9u);
    EXPECT_EQ(e.Source(), ".RegObject.Let_Value");
    EXPECT_EQ(e.Description(), win::FormatMessageText(win::ERROR_INVALID_DATA));
  }

  // With the key absent, all five calls raise the same system text but differ in source. The two
  // listing calls have numbers of their own, while the other three share the bare 26001.
  reg_.SetSubKey("Software\\Nowhere");
  struct Case {
    std::function<void()> call;
    HRESULT number;
    const char* source;
  } cases[] = {
      {[&] { reg_.KeyExists(); }, 26001, ".RegObject.KeyExists"},
      {[&] { reg_.DeleteKey(); }, 26001, ".RegObject.DeleteKey"},
      {[&] { reg_.DeleteValue(); }, 26001, ".RegObject.DeleteValue"},
      {[&] { reg_.KeyNames(); }, static_cast<HRESULT>(0x800469ABu), ".RegObject.KeyNames"},
      {[&] { reg_.ValueNames(); }, static_cast<HRESULT>(0x800469AAu), ".RegObject.ValueNames"},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      // ADD_FAILURE does not return, so the remaining calls are still tried.
      ADD_FAILURE() << c.source << " raised nothing";
    } catch (const com::ComError& e) {
      EXPECT_EQ(e.Number(), c.number) << c.source;
      EXPECT_EQ(e.Source(), c.source);
      EXPECT_EQ(e.Description(), win::FormatMessageText(win::ERROR_FILE_NOT_FOUND)) << c.source;
    }
  }
}

TEST_F(RegObjectTest, keys_are_created_listed_and_deleted) {
  // Parent is never created by itself; creating Child makes the missing keys on its path.
  reg_.SetSubKey(std::string(kKey) + "\\Parent\\Child");
  EXPECT_TRUE(reg_.CreateKey());
  reg_.SetSubKey(std::string(kKey) + "\\Parent\\Zeta");
  EXPECT_TRUE(reg_.CreateKey());

  reg_.SetSubKey(std::string(kKey) + "\\Parent");
  com::ComPtr<ICollection> names = reg_.KeyNames();
  LONG count = 0;
  names->Count(&count);
  ASSERT_EQ(count, 2);
  com::Variant first;
  // The collection counts from 1.
  names->Item(com::Variant(int32_t{1}), &first);
  EXPECT_EQ(first, com::Variant("Child"));
  // A complete listing ends by running out of items, so LastError is not blank after success and
  // cannot serve alone as a sign of failure.
  EXPECT_EQ(reg_.LastError(), win::FormatMessageText(win::ERROR_NO_MORE_ITEMS));

  // A key with sub-keys stays.
  EXPECT_FALSE(reg_.DeleteKey());
  EXPECT_TRUE(reg_.KeyExists());
  reg_.SetSubKey(std::string(kKey) + "\\Parent\\Zeta");
  EXPECT_TRUE(reg_.DeleteKey());
  EXPECT_FALSE(reg_.KeyExists());
  EXPECT_EQ(reg_.LastError(), win::FormatMessageText(win::ERROR_FILE_NOT_FOUND));
}

TEST_F(RegObjectTest, values_are_listed_and_deleted) {
  reg_.SetValueName("First");
  reg_.SetValue(com::Variant("1"));
  reg_.SetValueName("Second");
  reg_.SetValue(com::Variant("2"));
  com::ComPtr<ICollection> names = reg_.ValueNames();
  LONG count = 0;
  names->Count(&count);
  ASSERT_EQ(count, 2);
  com::Variant second;
  names->Item(com::Variant(int32_t{2}), &second);
  EXPECT_EQ(second, com::Variant("Second"));
  EXPECT_EQ(reg_.LastError(), win::FormatMessageText(win::ERROR_NO_MORE_ITEMS));

  // The value name is still "Second" from the last write, so that one is deleted. The repeat finds
  // nothing and returns false.
  EXPECT_TRUE(reg_.DeleteValue());
  EXPECT_FALSE(reg_.DeleteValue());
  EXPECT_EQ(reg_.LastError(), win::FormatMessageText(win::ERROR_FILE_NOT_FOUND));
}

TEST_F(RegObjectTest, exe_association_quotes_the_program_and_the_document) {
  // The extension is passed without its dot and the key gets one. The last argument becomes the
  // icon index after the comma in DefaultIcon. Quotes around the program and "%1" keep paths with
  // spaces as single arguments. The command holds just one percent sign, so the type stays REG_SZ.
  reg_.CreateEXEAssociation("C:\\Program Files\\Plexis\\Plexdesk.exe", "Plexis.Project",
                            "Schematic Project", "pxp", 0);
  EXPECT_EQ(reg_.ClassKey(), win::HKEY_CLASSES_ROOT);
  EXPECT_EQ(reg_.ValueType(), win::REG_SZ);
  struct Case {
    const char* subKey;
    const char* value;
  } cases[] = {
      {".pxp", "Plexis.Project"},
      {".pxp\\shell\\open\\command", "\"C:\\Program Files\\Plexis\\Plexdesk.exe\" \"%1\""},
      {"Plexis.Project", "Schematic Project"},
      {"Plexis.Project\\shell\\open\\command",
       "\"C:\\Program Files\\Plexis\\Plexdesk.exe\" \"%1\""},
      {"Plexis.Project\\DefaultIcon", "C:\\Program Files\\Plexis\\Plexdesk.exe,0"},
  };
  for (const Case& c : cases) {
    // Only the sub-key changes, because the call above left the object on HKEY_CLASSES_ROOT. The
    // empty name selects the key's default value.
    reg_.SetSubKey(c.subKey);
    reg_.SetValueName("");
    EXPECT_EQ(reg_.Value(), com::Variant(c.value)) << c.subKey;
  }
}

}  // namespace
}  // namespace designer
