// CWMSParamPage: the property page of a map server's WMS capability
// ("ovraCatalogUI.WMSParamPage.1"), on dialog 102: the service metadata GetCapabilities returns, as
// a list of values beside their keys whose values are edited in place, or the location and prefix
// of the server's own capabilities files.
#pragma once

#include "TiloraModule.h"
#include "serverpages/frame/ParamPageScript.h"
#include "serverpages/frame/ServerParamPage.h"

namespace serverpages::wms {

inline constexpr CLSID kClsidWMSParamPage =
    com::GuidLiteral("{2003B034-DF5E-437A-A910-3376439E4575}");

class CWMSParamPage : public ServerParamPage {
 public:
  static constexpr GUID kClsid = kClsidWMSParamPage;
  static constexpr const char* kProgId = "ovraCatalogUI.WMSParamPage.1";
  static constexpr const char* kVersionIndependentProgId = "ovraCatalogUI.WMSParamPage";
  static constexpr const char* kDescription = "CWMSParamPage Object";
  static constexpr const char* kThreadingModel = "Apartment";
  static constexpr const char* kRegistryScript =
      kParamPageScript<kClsidWMSParamPage, "WMSParamPage">.data();

  CWMSParamPage();
};

// Dialog 102 as the server's own resources hold it.
win::DialogTemplate WmsPageDialogTemplate();

}  // namespace serverpages::wms
