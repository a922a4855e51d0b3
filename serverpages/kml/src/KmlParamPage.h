// CKmlParamPage: the property page of a map server's KML capability
// ("ovraCatalogUI.KmlParamPage.1"), on dialog 102: output, scale and symbology limits in edits, and
// the network link control tag with its refresh period, description, name and one-time message.
#pragma once

#include "GlobaraModule.h"
#include "serverpages/frame/ParamPageScript.h"
#include "serverpages/frame/ServerParamPage.h"

namespace serverpages::kml {

inline constexpr CLSID kClsidKmlParamPage =
    com::GuidLiteral("{78DC49D1-81FD-4B54-AFC5-204A32492E74}");

class CKmlParamPage : public ServerParamPage {
 public:
  static constexpr GUID kClsid = kClsidKmlParamPage;
  static constexpr const char* kProgId = "ovraCatalogUI.KmlParamPage.1";
  static constexpr const char* kVersionIndependentProgId = "ovraCatalogUI.KmlParamPage";
  static constexpr const char* kDescription = "CKmlParamPage Object";
  static constexpr const char* kThreadingModel = "Apartment";
  static constexpr const char* kRegistryScript =
      kParamPageScript<kClsidKmlParamPage, "KmlParamPage">.data();

  CKmlParamPage();
};

// Dialog 102 as the server's own resources hold it.
win::DialogTemplate KmlPageDialogTemplate();

}  // namespace serverpages::kml
