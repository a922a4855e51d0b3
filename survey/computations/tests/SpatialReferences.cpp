/*
 * Makes the spatial references the tests put on coordinates. Each function asks the factory for a
 * predefined system by its code, and the variants then change the unit on that object before
 * returning it. Failures are recorded as test expectations, not returned to the caller.
 */
#include "SpatialReferences.h"

#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "geometry/Codes.h"

namespace survey::testing {
namespace {

com::ComPtr<ISpatialReferenceFactory> Factory() {
  com::ComPtr<ISpatialReferenceFactory> factory;
  EXPECT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory), S_OK);
  return factory;
}

}  // namespace

com::ComPtr<ISpatialReference> Geographic() {
  com::ComPtr<IGeographicCoordinateSystem> system;
  EXPECT_EQ(Factory()->CreateGeographicCoordinateSystem(4326, system.ReleaseAndGetAddressOf()),
            S_OK);
  return system.As<ISpatialReference>();
}

com::ComPtr<ISpatialReference> GeographicIn(int32_t angularUnit) {
  auto system = Geographic();
  com::ComPtr<IUnit> unit;
  EXPECT_EQ(Factory()->CreateUnit(angularUnit, unit.ReleaseAndGetAddressOf()), S_OK);
  // Only the angular unit is given to Define; the seven other arguments are passed as missing.
  auto missing = com::Variant::Missing();
  EXPECT_EQ(system.As<IGeographicCoordinateSystemEdit>()->Define(missing, missing, missing, missing,
                                                                 missing, missing, missing,
                                                                 unit.As<IAngularUnit>().Get()),
            S_OK);
  return system;
}

com::ComPtr<ISpatialReference> Utm32North() {
  com::ComPtr<IProjectedCoordinateSystem> system;
  EXPECT_EQ(Factory()->CreateProjectedCoordinateSystem(32632, system.ReleaseAndGetAddressOf()),
            S_OK);
  return system.As<ISpatialReference>();
}

com::ComPtr<ISpatialReference> Utm32NorthInFeet() {
  auto system = Utm32North();
  com::ComPtr<IUnit> foot;
  // The unit is set through another interface of the same object, so the reference returned below
  // measures in feet. Lengths put on its coordinates must then be in feet too, 1000 m being about
  // 3280.84.
  EXPECT_EQ(Factory()->CreateUnit(geometry::kUnitFoot, foot.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(
      system.As<IProjectedCoordinateSystem2>()->SetUnits(foot.As<ILinearUnit>().Get(), nullptr),
      S_OK);
  return system;
}

}  // namespace survey::testing
