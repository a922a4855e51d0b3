// Number: a variant's value as a double, read by a test that expects it to be a number.
#pragma once

#include <gtest/gtest.h>

#include "com/Variant.h"

namespace com::testing {

inline double Number(const Variant& value) {
  Variant number;
  EXPECT_EQ(VariantChangeType(&number, &value, 0, VT_R8), S_OK);
  return number.dblVal;
}

}  // namespace com::testing
