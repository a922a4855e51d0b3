// Create: an object of a registered class, made by a test that expects it to be made.
#pragma once

#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "com/ComPtr.h"

namespace com::testing {

template <class I>
ComPtr<I> Create(REFCLSID clsid) {
  ComPtr<I> object;
  EXPECT_EQ(CreateObject(clsid, &object), S_OK);
  return object;
}

}  // namespace com::testing
