// GetObjectDisplayName: the class's own name, else its registry name after the first point.
#include <gtest/gtest.h>

#include <string>

#include "com/ClassDeclaration.h"
#include "com/ClassRegistry.h"
#include "com/Object.h"
#include "com/OutParam.h"
#include "display/ObjectInterfaces.h"
#include "symbology/editors/ObjectDisplayName.h"
#include "win/RegistryKey.h"
#include "win/testing/ScopedRegistryRoot.h"

namespace symbology {
namespace {

// Registered under its own class id and naming itself, so the "Halo" the test expects is exactly
// the text DisplayName hands out.
class DisplayNameTestHalo : public com::ComObject<ObjectDisplayName> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{3A6C1D20-9E4B-4F7C-8B21-5C0D7E6F8A01}");
  HRESULT DisplayName(com::Bstr* name) override { return com::Out(name, com::Bstr("Halo")); }
};

TEST(ObjectDisplayName, the_class_name_else_the_registry_name_after_the_first_point) {
  win::testing::ScopedRegistryRoot registry;
  com::RegisterClass(com::ClassInfoOf<DisplayNameTestHalo>());
  EXPECT_EQ(GetObjectDisplayName(DisplayNameTestHalo::kClsid), "Halo");

  // A null keyName means no CLSID key is written at all, which is how the last row reaches the
  // "Unnamed Object" fallback. Only the first point cuts, so "a.b.c" gives "b.c" and not "c", and
  // a name without a point, such as "Plain", is shown whole.
  const struct {
    const char* clsid;
    const char* keyName;
    const char* shown;
  } kDisplayNameCases[] = {
      {"{3A6C1D20-9E4B-4F7C-8B21-5C0D7E6F8A02}", "ovraDisplayUI.SimpleLinePropertyPage",
       "SimpleLinePropertyPage"},
      {"{3A6C1D20-9E4B-4F7C-8B21-5C0D7E6F8A03}", "a.b.c", "b.c"},
      {"{3A6C1D20-9E4B-4F7C-8B21-5C0D7E6F8A04}", "Plain", "Plain"},
      {"{3A6C1D20-9E4B-4F7C-8B21-5C0D7E6F8A05}", nullptr, "Unnamed Object"},
  };
  for (const auto& each : kDisplayNameCases) {
    if (each.keyName)
      win::RegistryKey::Create(win::HKEY_CLASSES_ROOT, std::string("CLSID\\") + each.clsid)
          .SetString("", each.keyName);
    CLSID clsid;
    ASSERT_EQ(CLSIDFromString(each.clsid, &clsid), S_OK);
    // The class id is added to the failure message because every row runs through this same line.
    EXPECT_EQ(GetObjectDisplayName(clsid), each.shown) << each.clsid;
  }
  // Pairs with the RegisterClass call above, so the class does not stay registered for tests that
  // run later in the process.
  com::RevokeClass(DisplayNameTestHalo::kClsid);
}

}  // namespace
}  // namespace symbology
