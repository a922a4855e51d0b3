/*
 * Builds the WMS server's one module on the first call and hands each later caller a reference to
 * it.
 */
#include "TiloraModule.h"

#include "WMSParamPage.h"

namespace serverpages::wms {

ServerPageModule& TiloraModule() {
  static ServerPageModule module(
      "Tilora", WmsPageDialogTemplate(),
      {"Tilora 1.0 Type Library",
       {{kClsidWMSParamPage, "CWMSParamPage",
         "CWMSParamPage class provides user interface to configure WMS server."}}});
  return module;
}

}  // namespace serverpages::wms
