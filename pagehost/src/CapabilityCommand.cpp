// The KML and WMS capability pages on a property set file: the page found among the classes of
// the capability page category by the extension type it serves, as the map server
// administration host finds it.
#include <ostream>

#include "Commands.h"
#include "HostFailure.h"
#include "PageFrame.h"
#include "PropertySetFile.h"
#include "com/ComponentCategories.h"
#include "serverpages/frame/ServerExtensionPage.h"

namespace pagehost {
namespace {

struct CapabilityKind {
  const char* command;
  const char* extensionType;
  const char* what;
  const char* serverPath;
};

const CapabilityKind kCapabilityKinds[] = {
    {"kml", "KmlServer", "the KML capability page", GLOBARA_PATH},
    {"wms", "WMSServer", "the WMS capability page", TILORA_PATH},
};

com::ComPtr<IServerExtensionPage> FindCapabilityPage(const CapabilityKind& kind) {
  com::CategoryClassEnumerator pages(kCatidServerExtensionPages);
  com::ComPtr<IServerExtensionPage> page;
  while (pages.CreateNext(&page)) {
    com::Bstr type;
    if (SUCCEEDED(page->ExtensionTypeName(&type)) && type.str() == kind.extensionType) return page;
  }
  throw NotRegistered(kind.what, kind.serverPath);
}

}  // namespace

int RunCapabilityPage(const std::string& command, const std::vector<std::string>& args,
                      std::ostream& out) {
  const CapabilityKind* kind = nullptr;
  for (const CapabilityKind& candidate : kCapabilityKinds)
    if (command == candidate.command) kind = &candidate;
  if (!kind) throw HostFailure("unknown capability " + command);
  const std::string& path = args[0];
  const com::ComPtr<IPropertySet> properties = ReadPropertySetFile(path);
  const com::ComPtr<IServerExtensionPage> page = FindCapabilityPage(*kind);
  if (FAILED(page->SetExtensionProperties(properties.Get())))
    throw HostFailure(std::string(kind->what) + " refused the property set");
  bool accepted = false;
  PropertyTexts shown;
  {
    PageFrame frame(page.As<IPropertyPage>());
    // What the page shows before the person acts, keys the file lacks included (the page writes
    // every key it shows): such a key is stored only once the person sets it.
    com::ComPtr<IPropertySet> asShown;
    if (SUCCEEDED(page->ExtensionProperties(asShown.ReleaseAndGetAddressOf())) && asShown)
      shown = TextsOf(asShown.Get());
    accepted = frame.ShowModal();
  }
  if (!accepted) {
    out << "unchanged: " << path << "\n";
    return 0;
  }
  WritePropertySetFile(path, properties.Get(), shown);
  out << "stored: " << path << "\n";
  return 0;
}

}  // namespace pagehost
