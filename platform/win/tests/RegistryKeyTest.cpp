// RegistryKey: the convenience layer over the registry functions.
#include "win/RegistryKey.h"

#include <gtest/gtest.h>

#include "win/testing/ScopedRegistryRoot.h"

namespace win {
namespace {

// Google Test builds a new fixture for each test, so keys created in one test are not there for
// the next.
class RegistryKeyTest : public ::testing::Test {
 protected:
  testing::ScopedRegistryRoot root_;
};

TEST_F(RegistryKeyTest, class_registration_round_trip) {
  const std::string clsid = "CLSID\\{12345678-1234-1234-1234-1234567890AB}";
  {
    auto server = RegistryKey::Create(HKEY_CLASSES_ROOT, clsid + "\\InprocServer32");
    ASSERT_TRUE(server.IsOpen());
    EXPECT_EQ(server.SetString("", "/opt/corvane/lib/libCalcora.so"), ERROR_SUCCESS);
    EXPECT_EQ(server.SetString("ThreadingModel", "Apartment"), ERROR_SUCCESS);
    // Both sub-keys go out of scope at the end of this block, so the reads below go through newly
    // opened keys.
    auto progId = RegistryKey::Create(HKEY_CLASSES_ROOT, clsid + "\\ProgID");
    EXPECT_EQ(progId.SetString("", "Calcora.Thing.1"), ERROR_SUCCESS);
  }
  auto key = RegistryKey::Open(HKEY_CLASSES_ROOT, clsid);
  ASSERT_TRUE(key.IsOpen());
  EXPECT_EQ(key.SubKeyNames(), (std::vector<std::string>{"InprocServer32", "ProgID"}));
  auto server = RegistryKey::Open(HKEY_CLASSES_ROOT, clsid + "\\InprocServer32");
  EXPECT_EQ(server.GetString(""), "/opt/corvane/lib/libCalcora.so");
  EXPECT_EQ(server.ValueNames(), (std::vector<std::string>{"", "ThreadingModel"}));
  const auto raw = server.GetValue("ThreadingModel");
  ASSERT_TRUE(raw);
  // The explicit length of 10 is nine letters plus the NUL. Without it std::string would stop at
  // the NUL and the comparison would miss it.
  EXPECT_EQ(raw->bytes, std::string("Apartment\0", 10)) << "strings are stored with their NUL";

  // Deleting the tree takes both sub-keys along but leaves the parent CLSID. A second delete finds
  // nothing, and an empty path is refused, so it cannot wipe the hive.
  EXPECT_EQ(RegistryDeleteTree(HKEY_CLASSES_ROOT, clsid), ERROR_SUCCESS);
  EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, clsid));
  EXPECT_TRUE(RegistryKeyExists(HKEY_CLASSES_ROOT, "CLSID"));
  EXPECT_EQ(RegistryDeleteTree(HKEY_CLASSES_ROOT, clsid), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegistryDeleteTree(HKEY_CLASSES_ROOT, ""), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryKeyTest, typed_reads_reject_other_types) {
  auto key = RegistryKey::Create(HKEY_CURRENT_USER, "Software\\Corvane");
  ASSERT_EQ(key.SetDword("Count", 0x01020304), ERROR_SUCCESS);
  // Two bytes are too few for a DWORD, so the read below yields nullopt although the type matches.
  ASSERT_EQ(key.SetValue("Short", REG_DWORD, "ab"), ERROR_SUCCESS);
  ASSERT_EQ(key.SetValue("Unterminated", REG_SZ, "abc"), ERROR_SUCCESS);
  EXPECT_EQ(key.GetDword("Count"), 0x01020304u);
  EXPECT_EQ(key.GetString("Count"), std::nullopt);
  EXPECT_EQ(key.GetDword("Short"), std::nullopt);
  // A missing NUL costs no character: all three stored bytes come back.
  EXPECT_EQ(key.GetString("Unterminated"), "abc");
  EXPECT_EQ(key.GetString("Missing"), std::nullopt);
  EXPECT_EQ(key.DeleteValue("Count"), ERROR_SUCCESS);
  EXPECT_EQ(key.GetDword("Count"), std::nullopt);
}

TEST_F(RegistryKeyTest, a_missing_key_reports_why) {
  auto key = RegistryKey::Open(HKEY_CURRENT_USER, "Software\\Nowhere");
  EXPECT_FALSE(key.IsOpen());
  EXPECT_EQ(key.Result(), ERROR_FILE_NOT_FOUND);
  // A key that failed to open stays usable as an object: writes return an error and listings are
  // empty.
  EXPECT_EQ(key.SetString("a", "b"), ERROR_INVALID_HANDLE);
  EXPECT_TRUE(key.SubKeyNames().empty());
  RegistryKey moved = RegistryKey::Create(HKEY_CURRENT_USER, "Software\\Somewhere");
  // Assignment hands over the open handle, so the source must report itself closed afterwards.
  key = std::move(moved);
  EXPECT_TRUE(key.IsOpen());
  EXPECT_FALSE(moved.IsOpen());
}

}  // namespace
}  // namespace win
