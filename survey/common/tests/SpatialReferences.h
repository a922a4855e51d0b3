// Spatial references and geometries the tests of this library build on: WGS 84 in degrees, UTM
// zone 32 north in a chosen unit, an unknown system, and points in them.
#pragma once

#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "geometry/Codes.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"

namespace survey::testing {

// The helpers here check with EXPECT because ASSERT cannot be used in a function that returns a
// value; a failure is recorded and the test runs on.
inline com::ComPtr<ISpatialReferenceFactory> Systems() {
  com::ComPtr<ISpatialReferenceFactory> factory;
  EXPECT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &factory), S_OK);
  return factory;
}

// The system is made in meters and its unit replaced only when another is asked for. The false
// easting keeps its number, so in feet it reads 500000 feet.
inline com::ComPtr<ISpatialReference> Utm(int32_t linearUnit = geometry::kUnitMeter) {
  com::ComPtr<IProjectedCoordinateSystem> system;
  EXPECT_EQ(Systems()->CreateProjectedCoordinateSystem(32632, system.ReleaseAndGetAddressOf()),
            S_OK);
  if (linearUnit != geometry::kUnitMeter) {
    com::ComPtr<IUnit> unit;
    Systems()->CreateUnit(linearUnit, unit.ReleaseAndGetAddressOf());
    EXPECT_EQ(
        system.As<IProjectedCoordinateSystem2>()->SetUnits(unit.As<ILinearUnit>().Get(), nullptr),
        S_OK);
  }
  return system.As<ISpatialReference>();
}

// Points in this system have the longitude as x and the latitude as y.
inline com::ComPtr<ISpatialReference> Wgs84() {
  com::ComPtr<IGeographicCoordinateSystem> system;
  EXPECT_EQ(Systems()->CreateGeographicCoordinateSystem(4326, system.ReleaseAndGetAddressOf()),
            S_OK);
  return system.As<ISpatialReference>();
}

// Created directly by its class, without the factory, for tests of a system that offers no unit.
inline com::ComPtr<ISpatialReference> UnknownSystem() {
  com::ComPtr<ISpatialReference> system;
  EXPECT_EQ(com::CreateObject(geometry::kClsidUnknownCoordinateSystem, &system), S_OK);
  return system;
}

// Without a third argument the point has no spatial reference.
inline com::ComPtr<IPoint> NewPoint(double x, double y, ISpatialReference* reference = nullptr) {
  com::ComPtr<IPoint> point;
  EXPECT_EQ(com::CreateObject(geometry::kClsidPoint, &point), S_OK);
  point->PutCoords(x, y);
  point->SetSpatialReference(reference);
  return point;
}

}  // namespace survey::testing
