// ImportGeodatabaseTest: the geodatabase import's fixture over the real application object.
#pragma once

#include "mainwin/testing/OverApplicationObject.h"
#include "tree/testing/GeodatabaseImportTest.h"

namespace designer::testing {

using ImportGeodatabaseTest = OverApplicationObject<GeodatabaseImportTest>;

}  // namespace designer::testing
