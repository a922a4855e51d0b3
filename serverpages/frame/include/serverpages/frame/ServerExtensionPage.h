// IServerExtensionPage: what a map server administration host asks of the page of one capability
// (extension) of a map server: the server and extension type names the page serves, the
// extension's settings as a property set, and a second configuration object the host keeps
// with the page.
#pragma once

#include "com/Bstr.h"
#include "com/Guid.h"
#include "com/PropertySet.h"
#include "com/Unknown.h"

// The component category the capability pages implement, where a host finds them.
inline constexpr CATID kCatidServerExtensionPages =
    com::GuidLiteral("{A585A585-B58B-4560-80E3-87A411859379}");

struct IServerExtensionPage : IUnknown {
  COM_INTERFACE_ID("{2CC34141-016D-4EC0-913E-4D803EE43B8F}");
  // "MapServer".
  virtual HRESULT ServerTypeName(com::Bstr* name) = 0;
  // "KmlServer", "WMSServer".
  virtual HRESULT ExtensionTypeName(com::Bstr* name) = 0;
  // The set handed over, with the page's controls written into it first; E_FAIL when none is.
  virtual HRESULT ExtensionProperties(IPropertySet** properties) = 0;
  // Null clears it.
  virtual HRESULT SetExtensionProperties(IPropertySet* properties) = 0;
  // E_FAIL when none is kept.
  virtual HRESULT ConfigurationObject(IUnknown** object) = 0;
  virtual HRESULT SetConfigurationObject(IUnknown* object) = 0;
};
