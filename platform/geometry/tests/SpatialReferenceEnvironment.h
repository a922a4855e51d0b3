// The spatial reference environment the geometry tests make their systems and units with.
#pragma once

#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"

inline com::ComPtr<ISpatialReferenceFactory> SpatialReferenceEnvironment() {
  com::ComPtr<ISpatialReferenceFactory> environment;
  EXPECT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &environment), S_OK);
  return environment;
}
