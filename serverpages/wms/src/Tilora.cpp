// Tilora: the WMS capability page server.
#include "TiloraModule.h"
#include "WMSParamPage.h"
#include "serverpages/frame/ServerEntryPoints.h"

SERVERPAGES_SERVER(serverpages::wms::TiloraModule, serverpages::wms::CWMSParamPage, "Tilora")
