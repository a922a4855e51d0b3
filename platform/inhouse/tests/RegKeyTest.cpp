/*
 * Checks string values written and read through CRegKey, and the error code for each way a call
 * can fail. A fixture member sets up the registry root anew for each test, so a key exists only
 * once the test creates it through win::RegistryKey. CRegKey then opens that key, and its rights
 * and open state decide what the later calls return.
 */
#include <gtest/gtest.h>

#include <string>

#include "quenta/RegKey.h"
#include "win/RegistryKey.h"
#include "win/testing/ScopedRegistryRoot.h"

namespace quenta {
namespace {

constexpr const char* kSettings = "SoftWare\\Ovra\\Quillet\\Settings";

class RegKeyTest : public ::testing::Test {
 protected:
  win::testing::ScopedRegistryRoot root_;
};

TEST_F(RegKeyTest, written_value_reads_back_with_its_size) {
  win::RegistryKey::Create(win::HKEY_CURRENT_USER, kSettings);
  CRegKey key;
  ASSERT_EQ(key.Open(win::HKEY_CURRENT_USER, kSettings, win::KEY_ALL_ACCESS), 0);
  ASSERT_EQ(key.SetValue("C:\\Pictures", "LastPictureDirectory"), 0);
  char buffer[256] = "untouched";
  win::DWORD size = 256;
  ASSERT_EQ(key.QueryValue(buffer, "LastPictureDirectory", &size), 0);
  EXPECT_STREQ(buffer, "C:\\Pictures");
  // The size goes in as the buffer's capacity and comes back as the bytes used: 11 characters and
  // the terminating null make 12.
  EXPECT_EQ(size, 12u);
  EXPECT_EQ(key.Close(), 0);
  EXPECT_FALSE(key.IsOpen());
}

TEST_F(RegKeyTest, a_value_longer_than_the_buffer_fails_and_keeps_the_buffer) {
  win::RegistryKey::Create(win::HKEY_LOCAL_MACHINE, kSettings)
      .SetString("StyleDir", std::string(300, 'd'));
  CRegKey key;
  ASSERT_EQ(key.Open(win::HKEY_LOCAL_MACHINE, kSettings, win::KEY_READ), 0);
  char buffer[256] = "untouched";
  win::DWORD size = 256;
  // 300 characters and a null need 301 bytes, more than the 256 offered. The size then reports
  // what is needed, and the buffer keeps its old text.
  EXPECT_EQ(key.QueryValue(buffer, "StyleDir", &size), win::ERROR_MORE_DATA);
  EXPECT_STREQ(buffer, "untouched");
  EXPECT_EQ(size, 301u);
}

TEST_F(RegKeyTest, missing_keys_values_and_rights_fail_with_their_codes) {
  CRegKey key;
  EXPECT_EQ(key.Open(win::HKEY_CURRENT_USER, kSettings), win::ERROR_FILE_NOT_FOUND);
  char buffer[256] = "";
  win::DWORD size = 256;
  // The failed Open left the key closed, so reading and writing both report an invalid handle.
  EXPECT_EQ(key.QueryValue(buffer, "LastPictureDirectory", &size), win::ERROR_INVALID_HANDLE);
  EXPECT_EQ(key.SetValue("x", "LastPictureDirectory"), win::ERROR_INVALID_HANDLE);

  win::RegistryKey::Create(win::HKEY_CURRENT_USER, kSettings).SetDword("Number", 5);
  ASSERT_EQ(key.Open(win::HKEY_CURRENT_USER, kSettings, win::KEY_READ), 0);
  EXPECT_EQ(key.QueryValue(buffer, "Missing", &size), win::ERROR_FILE_NOT_FOUND);
  // The value exists but holds a DWORD, which a string read refuses with a code different from
  // that of a missing value.
  EXPECT_EQ(key.QueryValue(buffer, "Number", &size), win::ERROR_INVALID_DATA);
  EXPECT_EQ(key.SetValue("x", "Denied"), win::ERROR_ACCESS_DENIED);
}

}  // namespace
}  // namespace quenta
