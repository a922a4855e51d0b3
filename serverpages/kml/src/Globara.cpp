// Globara: the KML capability page server.
#include "GlobaraModule.h"
#include "KmlParamPage.h"
#include "serverpages/frame/ServerEntryPoints.h"

SERVERPAGES_SERVER(serverpages::kml::GlobaraModule, serverpages::kml::CKmlParamPage, "Globara")
