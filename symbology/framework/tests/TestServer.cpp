// A server over the tests' object map, registered from a long path by the tests.
#include "TestClasses.h"
#include "symbology/framework/ServerEntryPoints.h"

namespace {
constexpr GUID kTestTypeLibrary = com::GuidLiteral("{016DF9D3-7E81-11D2-A2D1-0000F8774FB5}");
}

SYMBOLOGY_OBJECT_MAP_ENTRY_POINTS(symbology::testing::TestObjectMap, kTestTypeLibrary,
                                  "ovraDisplayUI")
