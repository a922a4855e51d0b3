/*
 * Checks the display transformation's resolution and coordinate conversion, and the name and
 * creation of the host application object. The conversion test first runs without bounds, then
 * sets bounds and a frame and converts there and back, so its later steps rely on the earlier
 * ones. The host test changes state that outlives it and puts it back at the end.
 */
#include <gtest/gtest.h>

#include "com/ClassRegistry.h"
#include "display/HostApplication.h"
#include "display/View.h"
#include "geometry/Codes.h"

namespace {

// Creates the object by class id through its base interface, then asks for the display interface,
// so both the registration and the cast are covered.
TEST(DisplayTransformationTest, created_by_its_class_with_a_resolution_to_put_and_get) {
  com::ComPtr<ITransformation> transformation;
  ASSERT_EQ(com::CreateObject(display::DisplayTransformation::kClsid, &transformation), S_OK);
  com::ComPtr<IDisplayTransformation> display = transformation.As<IDisplayTransformation>();
  ASSERT_TRUE(display);
  double dpi = 0;
  ASSERT_EQ(display->Resolution(&dpi), S_OK);
  EXPECT_EQ(dpi, 96.0);
  ASSERT_EQ(display->SetResolution(192.0), S_OK);
  EXPECT_EQ(display->SetResolution(0.0), E_INVALIDARG);
  // Reads 192 after the refused 0, which shows that a rejected value does not disturb the stored
  // one.
  display->Resolution(&dpi);
  EXPECT_EQ(dpi, 192.0);
}

TEST(DisplayTransformationTest, map_units_to_pixels_over_the_visible_bounds) {
  com::ComPtr<display::DisplayTransformation> transformation;
  // The concrete class is needed here for SetVisibleBounds and SetDeviceFrame.
  ASSERT_EQ(com::MakeObject(&transformation), S_OK);
  const double xy[] = {10.0, 20.0};
  int32_t pixels[2] = {};
  // No bounds: map units are pixels.
  ASSERT_EQ(transformation->TransformPointsFI(kTransformToDevice, 1, xy, pixels), S_OK);
  EXPECT_EQ(pixels[0], 10);
  EXPECT_EQ(pixels[1], 20);

  com::ComPtr<IEnvelope> bounds;
  ASSERT_EQ(com::CreateObject(geometry::kClsidEnvelope, &bounds), S_OK);
  bounds->PutCoords(0, 0, 100, 50);
  transformation->SetVisibleBounds(bounds.Get());
  // Bounds of 100 by 50 in a frame of 200 by 100 give a scale of 2 on both axes.
  transformation->SetDeviceFrame({0, 0, 200, 100});
  ASSERT_EQ(transformation->TransformPointsFI(kTransformToDevice, 1, xy, pixels), S_OK);
  EXPECT_EQ(pixels[0], 20);
  EXPECT_EQ(pixels[1], 60);  // y grows downwards on the device
  double back[2] = {};
  // Feeds the pixels back: 20 / 2 = 10 and 50 - 60 / 2 = 20. The way out landed on whole pixels,
  // so rounding lost nothing.
  ASSERT_EQ(transformation->TransformPointsIF(kTransformToMap, 1, pixels, back), S_OK);
  EXPECT_DOUBLE_EQ(back[0], 10.0);
  EXPECT_DOUBLE_EQ(back[1], 20.0);
  double length = 0;
  const double five = 5.0;
  ASSERT_EQ(transformation->TransformMeasuresFF(kTransformToDevice, 1, &five, &length), S_OK);
  // A length is just multiplied by the scale: 5 * 2 = 10.
  EXPECT_EQ(length, 10.0);
  // 3 is neither of the two directions, so the call is refused before any point is converted.
  EXPECT_EQ(transformation->TransformPointsFI(3, 1, xy, pixels), E_INVALIDARG);
}

TEST(HostApplicationInfoTest, answers_the_name_the_host_set_and_made_to_fail_is_not_created) {
  display::SetHostApplicationName("Dunmere");
  com::ComPtr<IHostApplicationInfo> host;
  ASSERT_EQ(com::CreateObject(display::HostApplicationInfo::kClsid, &host), S_OK);
  com::Bstr name;
  ASSERT_EQ(host->Name(&name), S_OK);
  EXPECT_EQ(name, "Dunmere");

  // From here on, creating this class fails with the given code until the failures are reset.
  com::testing::FailCreation(display::HostApplicationInfo::kClsid, E_OUTOFMEMORY);
  EXPECT_EQ(com::CreateObject(display::HostApplicationInfo::kClsid, &host), E_OUTOFMEMORY);
  // The pointer held a live object before the failed call and must be empty after it.
  EXPECT_FALSE(host);
  // Without this reset, later tests in the same process could not create the class.
  com::testing::ResetCreationFailures();
  display::SetHostApplicationName("");
}

}  // namespace
