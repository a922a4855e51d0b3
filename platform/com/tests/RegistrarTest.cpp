/*
 * Runs registration scripts against a registry root set up at the head of each test, before any
 * key is touched. RegisterScript writes what a script describes, and UnregisterScript, given the
 * same script and replacements, takes it away again. A script that cannot be read in full must
 * leave no key behind.
 */
#include <gtest/gtest.h>

#include "com/Registrar.h"
#include "win/RegistryKey.h"
#include "win/testing/ScopedRegistryRoot.h"

namespace {

// Two quotes within a text stand for one, %% for a percent sign, and %MODULE% for the caller's
// replacement. The letter s writes a text, d a number. ForceRemove empties an existing key before
// writing it, NoRemove keeps the key when unregistering, and Delete removes a key when
// registering.
constexpr const char* kScript = R"(
HKCR
{
  NoRemove Shared
  {
    ForceRemove 'Thing.1' = s 'Thing''s class'
    {
      val Count = d '12'
      val Path = s '%MODULE%'
      Sub { val Rate = s '100%%' }
    }
    Plain
    {
      Leaf = s 'x'
    }
  }
}
HKCU
{
  Delete Stale
}
)";

TEST(Registrar, registers_and_unregisters_with_modifiers) {
  win::testing::ScopedRegistryRoot root;
  // Keys there beforehand: Old must go through ForceRemove, Stale with its child through Delete,
  // while Foreign must survive both calls.
  win::RegistryKey::Create(win::HKEY_CLASSES_ROOT, "Shared\\Thing.1\\Old");
  win::RegistryKey::Create(win::HKEY_CURRENT_USER, "Stale\\Child");
  win::RegistryKey::Create(win::HKEY_CLASSES_ROOT, "Shared\\Plain\\Foreign");

  ASSERT_EQ(com::RegisterScript(kScript, {{"MODULE", "/lib/thing.so"}}), S_OK);
  win::RegistryKey thing = win::RegistryKey::Open(win::HKEY_CLASSES_ROOT, "Shared\\Thing.1");
  EXPECT_EQ(thing.GetString(""), std::optional<std::string>("Thing's class"));
  EXPECT_EQ(thing.GetDword("Count"), std::optional<DWORD>(12));
  EXPECT_EQ(thing.GetString("Path"), std::optional<std::string>("/lib/thing.so"));
  thing.Close();
  EXPECT_FALSE(win::RegistryKeyExists(win::HKEY_CLASSES_ROOT, "Shared\\Thing.1\\Old"));
  EXPECT_EQ(
      win::RegistryKey::Open(win::HKEY_CLASSES_ROOT, "Shared\\Thing.1\\Sub").GetString("Rate"),
      std::optional<std::string>("100%"));
  EXPECT_FALSE(win::RegistryKeyExists(win::HKEY_CURRENT_USER, "Stale"));

  ASSERT_EQ(com::UnregisterScript(kScript, {{"MODULE", "/lib/thing.so"}}), S_OK);
  EXPECT_FALSE(win::RegistryKeyExists(win::HKEY_CLASSES_ROOT, "Shared\\Thing.1"));
  EXPECT_TRUE(win::RegistryKeyExists(win::HKEY_CLASSES_ROOT, "Shared"));
  // A key still holding keys the script did not write stays.
  EXPECT_TRUE(win::RegistryKeyExists(win::HKEY_CLASSES_ROOT, "Shared\\Plain\\Foreign"));
  EXPECT_FALSE(win::RegistryKeyExists(win::HKEY_CLASSES_ROOT, "Shared\\Plain\\Leaf"));
}

TEST(Registrar, malformed_scripts_write_nothing) {
  win::testing::ScopedRegistryRoot root;
  // In all but the HKXX script the name Key comes before the fault, so a registrar that wrote
  // while still reading would leave it behind.
  const char* bad[] = {
      "HKCR { Key = s 'unterminated }", "HKXX { Key }", "HKCR { Key = q 'bad type' }",
      "HKCR { Key = s '%UNKNOWN%' }",   "HKCR { Key",   "HKCR { Key = d '12x' }",
  };
  for (const char* script : bad) {
    EXPECT_EQ(com::RegisterScript(script, {}), DISP_E_EXCEPTION) << script;
    EXPECT_FALSE(win::RegistryKeyExists(win::HKEY_CLASSES_ROOT, "Key")) << script;
  }
}

}  // namespace
