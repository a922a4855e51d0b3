// Globara and Tilora registered as an installer does it: regsvr in a process of its own on the
// test's registry, then created by ProgID as a host does.
#include <gtest/gtest.h>

#include <string>

#include "com/ClassRegistry.h"
#include "com/TypeLibrary.h"
#include "hosts/testing/ServerRegistration.h"
#include "serverpages/frame/ServerExtensionPage.h"
#include "ui/PageInterfaces.h"
#include "ui/testing/ScopedToolkit.h"
#include "win/RegistryKey.h"

namespace serverpages {
namespace capability_servers_registration_test {
namespace {

std::string ValueAt(const std::string& key, const std::string& name = {}) {
  return win::RegistryKey::Open(win::HKEY_CLASSES_ROOT, key).GetString(name).value_or("<none>");
}

bool KeyExists(const std::string& key) {
  return win::RegistryKey::Open(win::HKEY_CLASSES_ROOT, key).IsOpen();
}

// What one server is expected to register, and what its page should answer once created.
struct ServerCase {
  const char* path;
  const char* progId;
  const char* clsid;
  const char* appId;
  const char* title;
  const char* extensionType;
};

// Takes each server through a full cycle: register, check the registry, create the page by its
// ProgID, then unregister and check that the keys are gone.
TEST(CapabilityServersRegistration, each_server_registers_its_page_class_and_creates_it) {
  const ServerCase cases[] = {
      {GLOBARA_PATH, "ovraCatalogUI.KmlParamPage", "{78DC49D1-81FD-4B54-AFC5-204A32492E74}",
       "Globara", "Globara property Page", "KmlServer"},
      {TILORA_PATH, "ovraCatalogUI.WMSParamPage", "{2003B034-DF5E-437A-A910-3376439E4575}",
       "Tilora", "Tilora property Page", "WMSServer"},
  };
  for (const ServerCase& c : cases) {
    SCOPED_TRACE(c.appId);
    // The registration is scoped to one pass of the loop, so the servers are tested one after the
    // other.
    hosts::testing::ScopedServerRegistration server(c.path);
    ASSERT_TRUE(server.Registered());
    const std::string progId = c.progId;
    const std::string clsidKey = std::string("CLSID\\") + c.clsid;
    // CurVer leads from the ProgID without a version to the one ending in .1, which in turn holds
    // the class id.
    EXPECT_EQ(ValueAt(progId + "\\CurVer"), progId + ".1");
    EXPECT_EQ(ValueAt(progId + ".1\\CLSID"), c.clsid);
    EXPECT_EQ(ValueAt(clsidKey + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_TRUE(
        KeyExists(clsidKey + "\\Implemented Categories\\{A585A585-B58B-4560-80E3-87A411859379}"));
    // The AppID key is named after the server with .DLL added, for example AppID\Globara.DLL, and
    // its AppID value is the bare name.
    EXPECT_EQ(ValueAt(std::string("AppID\\") + c.appId + ".DLL", "AppID"), c.appId);

    // Declared before the page, so the toolkit is destroyed after it even when an assertion leaves
    // the test early.
    ui::testing::ScopedToolkit toolkit;
    com::ComPtr<IPropertyPage> page;
    ASSERT_EQ(com::CreateObject(progId, &page), S_OK);
    PROPPAGEINFO info;
    ASSERT_EQ(page->GetPageInfo(&info), S_OK);
    EXPECT_EQ(info.pszTitle, c.title);
    com::Bstr extensionType;
    ASSERT_EQ(page.As<IServerExtensionPage>()->ExtensionTypeName(&extensionType), S_OK);
    EXPECT_EQ(extensionType, c.extensionType);
    // The page is let go before the server is unregistered, so the test holds no object of a
    // server it is removing.
    page.Reset();

    ASSERT_TRUE(server.Unregister());
    // Only the class and AppID keys are checked for removal.
    EXPECT_FALSE(KeyExists(clsidKey));
    EXPECT_FALSE(KeyExists(std::string("AppID\\") + c.appId + ".DLL"));
  }
}

// Follows the path from the created object to its type information, where the help text and class
// id must match those given to the module.
TEST(CapabilityServersRegistration, the_kml_page_describes_itself_through_its_type_information) {
  hosts::testing::ScopedServerRegistration globara(GLOBARA_PATH);
  ASSERT_TRUE(globara.Registered());
  com::ComPtr<IProvideClassInfo> page;
  ASSERT_EQ(com::CreateObject("ovraCatalogUI.KmlParamPage", &page), S_OK);
  com::ComPtr<ITypeInfo> type;
  ASSERT_EQ(page->GetClassInfo(type.ReleaseAndGetAddressOf()), S_OK);
  com::Bstr name, help;
  // MEMBERID_NIL asks for the documentation of the type itself and not of one of its members.
  ASSERT_EQ(type->GetDocumentation(MEMBERID_NIL, &name, &help, nullptr, nullptr), S_OK);
  EXPECT_EQ(help, "CKmlParamPage class provides user interface to configure Kml server.");
  TYPEATTR* attributes = nullptr;
  ASSERT_EQ(type->GetTypeAttr(&attributes), S_OK);
  EXPECT_EQ(com::GuidToString(attributes->guid), "{78DC49D1-81FD-4B54-AFC5-204A32492E74}");
  // The attributes belong to the type information, so they go back through ReleaseTypeAttr on the
  // same object.
  type->ReleaseTypeAttr(attributes);
}

}  // namespace
}  // namespace capability_servers_registration_test
}  // namespace serverpages
