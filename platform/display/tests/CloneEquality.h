// What two objects answer when asked whether they are equal; the question itself must succeed.
#pragma once

#include <gtest/gtest.h>

#include "geometry/GeometryInterfaces.h"

inline VARIANT_BOOL Equal(IClone* a, IClone* b) {
  VARIANT_BOOL equal = 7;
  EXPECT_EQ(a->IsEqual(b, &equal), S_OK);
  return equal;
}
