/*
 * Checks the conversion of a pixel distance into map units, the snap tolerance built on it, and
 * the search for a feature snap agent that fits a shape type. A distance travels from the view to
 * its screen display and on to the display transformation, which supplies device frame and visible
 * bounds. The fixture builds this chain from real display objects, and the tests then cut or break
 * single links. Failures are armed by method name on the objects and last until they are cleared.
 */
#include "survey/common/SnapTolerance.h"

#include <functional>

#include "ShapeClasses.h"
#include "display/SnapEnvironment.h"
#include "display/View.h"
#include "geometry/GeometryInterfaces.h"
#include "survey/common/ViewDistance.h"

namespace {

using com::ComPtr;

// A view whose device frame runs from 100 to 600 pixels and whose visible bounds from X 2000 to
// 3000: two map units to the pixel.
class SnapToleranceTest : public ShapeClassesTest {
 protected:
  // The base fixture comes first because it creates the feature classes the agents use. The
  // objects must all exist before they are linked, from the transformation up to the view.
  void SetUp() override {
    ShapeClassesTest::SetUp();
    ASSERT_EQ(com::CreateObject(geometry::kClsidEnvelope, &bounds_), S_OK);
    bounds_->PutCoords(2000, 0, 3000, 500);
    ASSERT_EQ(com::MakeObject(&transformation_), S_OK);
    ASSERT_EQ(com::MakeObject(&screen_), S_OK);
    ASSERT_EQ(com::MakeObject(&view_), S_OK);
    // The frame does not begin at 0, so the width has to be right minus left: 600 - 100 = 500.
    // Dividing the right edges instead would give 50 for 10 pixels, not 20.
    transformation_->SetDeviceFrame({100, 0, 600, 250});
    transformation_->SetVisibleBounds(bounds_.Get());
    screen_->SetDisplayTransformation(transformation_.Get());
    view_->SetScreenDisplay(screen_.Get());
    ASSERT_EQ(com::MakeObject(&snap_), S_OK);
  }

  // A failed ASSERT leaves only this helper, not the test that called it.
  void AddFeatureAgent(int32_t hitType, IFeatureClass* featureClass) {
    ComPtr<display::FeatureSnapAgent> agent;
    ASSERT_EQ(com::MakeObject(&agent, hitType, featureClass), S_OK);
    snap_->AddAgent(agent.Get());
  }

  ComPtr<IEnvelope> bounds_;
  ComPtr<display::DisplayTransformation> transformation_;
  ComPtr<display::ScreenDisplay> screen_;
  ComPtr<display::ActiveView> view_;
  ComPtr<display::SnapEnvironment> snap_;
};

TEST_F(SnapToleranceTest, pixels_scale_by_the_visible_width_over_the_device_width) {
  double distance = 0;
  EXPECT_EQ(survey::PixelsToMapDistance(view_.Get(), 10, &distance), S_OK);
  EXPECT_DOUBLE_EQ(distance, 20);  // 10 × 1000 / 500

  // The output pointer is checked before the view. Once it is valid, a failure writes -1 into it,
  // so a caller cannot mistake an old number for a distance.
  EXPECT_EQ(survey::PixelsToMapDistance(nullptr, 10, nullptr), E_POINTER);
  EXPECT_EQ(survey::PixelsToMapDistance(nullptr, 10, &distance), E_INVALIDARG);
  EXPECT_EQ(distance, -1);
  distance = 0;
  EXPECT_EQ(survey::PixelsToMapDistance(bounds_.Get(), 10, &distance), E_FAIL);  // no view
  EXPECT_EQ(distance, -1);
}

TEST_F(SnapToleranceTest, a_view_part_left_out_or_failing_gives_E_FAIL) {
  // Each case pairs a change with its undoing, because the next case works on the same view. The
  // second conversion in the loop proves that the undoing worked.
  const struct {
    const char* what;
    std::function<void()> breakIt, mend;
  } cases[] = {
      {"frame of width 0",
       [&] {
         // Left and right are both 100, so the width to divide by is 0.
         transformation_->SetDeviceFrame({100, 0, 100, 250});
       },
       [&] {
         transformation_->SetDeviceFrame({100, 0, 600, 250});
       }},
      {"no screen display", [&] { view_->SetScreenDisplay(nullptr); },
       [&] { view_->SetScreenDisplay(screen_.Get()); }},
      {"no display transformation", [&] { screen_->SetDisplayTransformation(nullptr); },
       [&] { screen_->SetDisplayTransformation(transformation_.Get()); }},
      {"no visible bounds", [&] { transformation_->SetVisibleBounds(nullptr); },
       [&] { transformation_->SetVisibleBounds(bounds_.Get()); }},
      {"screen display read fails",
       [&] { view_->Failures().Arm("ScreenDisplay", E_ACCESSDENIED, 1, -1); },
       [&] { view_->Failures().Clear(); }},
      {"device frame read fails",
       [&] { transformation_->Failures().Arm("DeviceFrame", E_ACCESSDENIED, 1, -1); },
       [&] { transformation_->Failures().Clear(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.breakIt();
    double distance = 0;
    // Reads that fail with E_ACCESSDENIED come out as E_FAIL too; the code of the failing link is
    // not passed on.
    EXPECT_EQ(survey::PixelsToMapDistance(view_.Get(), 10, &distance), E_FAIL);
    EXPECT_EQ(distance, -1);
    c.mend();
    EXPECT_EQ(survey::PixelsToMapDistance(view_.Get(), 10, &distance), S_OK);
  }
}

TEST_F(SnapToleranceTest, tolerance_in_pixels_goes_through_the_view_in_map_units_not) {
  double tolerance = 0;
  // 7 pixels × 1000 / 500 = 14 map units.
  snap_->SetTolerance(7, display::kSnapTolerancePixels);
  EXPECT_EQ(survey::GetSnapToleranceInMapUnits(view_.Get(), snap_.Get(), &tolerance), S_OK);
  EXPECT_DOUBLE_EQ(tolerance, 14);

  // A tolerance already in map units needs no conversion, so a null view is accepted.
  snap_->SetTolerance(2.5, display::kSnapToleranceMapUnits);
  EXPECT_EQ(survey::GetSnapToleranceInMapUnits(nullptr, snap_.Get(), &tolerance), S_OK);
  EXPECT_EQ(tolerance, 2.5);

  // A unit code that is neither pixels nor map units is refused, with -1 as the tolerance.
  snap_->SetTolerance(2.5, 2);
  EXPECT_EQ(survey::GetSnapToleranceInMapUnits(view_.Get(), snap_.Get(), &tolerance), E_NOTIMPL);
  EXPECT_EQ(tolerance, -1);
}

TEST_F(SnapToleranceTest, tolerance_failures) {
  double tolerance = 0;
  // Unlike a failure inside the view, one from the snap environment reaches the caller with its
  // own code.
  snap_->Failures().Arm("SnapTolerance", E_ACCESSDENIED, 1, -1);
  EXPECT_EQ(survey::GetSnapToleranceInMapUnits(view_.Get(), snap_.Get(), &tolerance),
            E_ACCESSDENIED);
  EXPECT_EQ(tolerance, -1);
  tolerance = 0;
  // The environment is checked before anything is written: the tolerance keeps its 0, and with
  // both pointers null the code is E_INVALIDARG, not E_POINTER.
  EXPECT_EQ(survey::GetSnapToleranceInMapUnits(view_.Get(), nullptr, &tolerance), E_INVALIDARG);
  EXPECT_EQ(tolerance, 0);
  EXPECT_EQ(survey::GetSnapToleranceInMapUnits(view_.Get(), snap_.Get(), nullptr), E_POINTER);
  EXPECT_EQ(survey::GetSnapToleranceInMapUnits(view_.Get(), nullptr, nullptr), E_INVALIDARG);
  // A pixel tolerance on no view.
  snap_->Failures().Clear();
  snap_->SetTolerance(7, display::kSnapTolerancePixels);
  // Here the environment is valid and the view is what is missing, so the tolerance is set to -1.
  EXPECT_EQ(survey::GetSnapToleranceInMapUnits(nullptr, snap_.Get(), &tolerance), E_INVALIDARG);
  EXPECT_EQ(tolerance, -1);
}

// An agent counts when its hit type shares a bit with the one asked for and its feature class has
// the shape type. Agents that do not fit are passed over and the search goes on. "Not found" is
// S_FALSE, a success code, so callers must compare with S_OK.
TEST_F(SnapToleranceTest, feature_snap_agent_with_shared_hit_bit_and_shape_type) {
  ComPtr<display::SnapAgent> other;
  ASSERT_EQ(com::MakeObject(&other), S_OK);
  snap_->AddAgent(other.Get());   // another kind, ahead in the list
  AddFeatureAgent(0x6, nullptr);  // no feature class
  // The shape type fits, but 0x1 and 0x2 share no bit.
  AddFeatureAgent(0x1, lines_.Get());
  EXPECT_EQ(survey::HasSnapAgentForShapeType(snap_.Get(), geometry::kGeometryPolyline, 0x2),
            S_FALSE);
  // 0x6 contains 0x2, so this agent is found behind three that do not fit.
  AddFeatureAgent(0x6, lines_.Get());
  EXPECT_EQ(survey::HasSnapAgentForShapeType(snap_.Get(), geometry::kGeometryPolyline, 0x2), S_OK);
  EXPECT_EQ(survey::HasSnapAgentForShapeType(snap_.Get(), geometry::kGeometryPolygon, 0x2),
            S_FALSE);
  // Found through the earlier agent with 0x1, since 0x6 does not contain that bit.
  EXPECT_EQ(survey::HasSnapAgentForShapeType(snap_.Get(), geometry::kGeometryPolyline, 0x1), S_OK);
  EXPECT_EQ(survey::HasSnapAgentForShapeType(nullptr, geometry::kGeometryPolyline, 0x2),
            E_INVALIDARG);
  snap_->Failures().Arm("AgentCount", E_ACCESSDENIED, 1, -1);
  EXPECT_EQ(survey::HasSnapAgentForShapeType(snap_.Get(), geometry::kGeometryPolyline, 0x2),
            E_ACCESSDENIED);
}

}  // namespace
