/*
 * Checks that both InitTransformation overloads, for a window and for a rectangle, give the
 * transformation the screen's resolution. The test changes the service's dpi before each call and
 * reads the result back from the object.
 */
#include <gtest/gtest.h>

#include "display/View.h"
#include "sheda/Transformation.h"
#include "win/testing/ScopedServices.h"

namespace sheda {
namespace {

TEST(TransformationTest, takes_the_screens_resolution) {
  win::testing::ScopedServices services;
  com::ComPtr<display::DisplayTransformation> made;
  ASSERT_EQ(com::MakeObject(&made), S_OK);
  ITransformation* transformation = static_cast<IDisplayTransformation*>(made.Get());
  double dpi = 0;
  // Two different values show that the resolution is read at each call and not fixed or
  // remembered.
  for (int screen : {96, 120}) {
    services->screen.dpi = screen;
    ASSERT_EQ(InitTransformation(transformation, win::HWND{0}), S_OK);
    made->Resolution(&dpi);
    EXPECT_EQ(dpi, screen);
  }
  // A new value, since the 120 left by the loop would otherwise hide an overload that sets
  // nothing.
  services->screen.dpi = 144;
  ASSERT_EQ(InitTransformation(transformation, win::RECT{0, 0, 40, 20}), S_OK);
  made->Resolution(&dpi);
  EXPECT_EQ(dpi, 144);
  EXPECT_EQ(InitTransformation(nullptr, win::HWND{0}), E_POINTER);
}

}  // namespace
}  // namespace sheda
