/*
 * Builds the KML server's one module on the first call and hands each later caller a reference to
 * it.
 */
#include "GlobaraModule.h"

#include "KmlParamPage.h"

namespace serverpages::kml {

ServerPageModule& GlobaraModule() {
  static ServerPageModule module(
      "Globara", KmlPageDialogTemplate(),
      {"Globara 1.0 Type Library",
       {{kClsidKmlParamPage, "CKmlParamPage",
         "CKmlParamPage class provides user interface to configure Kml server."}}});
  return module;
}

}  // namespace serverpages::kml
