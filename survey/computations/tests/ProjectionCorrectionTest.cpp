// The projection correction, made as server code makes it. Reference values are computed
// independently with Python's math module: R = √(M N) on WGS 84 at the mean Northing and
// (y1² + y1 y2 + y2²) s / (6 R²) k0.
#include <gtest/gtest.h>

#include "ProjectionCorrection.h"
#include "SpatialReferences.h"
#include "SurveyDataChecks.h"
#include "com/ClassRegistry.h"
#include "com/Object.h"
#include "geometry/Codes.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "surveycore/SurveyCoordinate.h"

namespace {

using survey::CProjectionCorrection;

constexpr double kProjectionTolerance = 5e-8;  // m

class ProjectionCorrection : public survey::testing::SurveyDataTest {
 protected:
  void SetUp() override {
    SurveyDataTest::SetUp();
    ASSERT_EQ(com::MakeObject(&projection_), S_OK);
  }

  com::ComPtr<ISurveyCoordinate> Point(double easting, double northing) {
    auto point = Make<ISurveyCoordinate>("ovraSurveyExt.SurveyCoord");
    point->SetEasting(easting);
    point->SetNorthing(northing);
    return point;
  }

  void PutLine(double e1, double n1, double e2, double n2) {
    EXPECT_EQ(projection_->SetFromCoordinate(Point(e1, n1).Get()), S_OK);
    EXPECT_EQ(projection_->SetToCoordinate(Point(e2, n2).Get()), S_OK);
  }

  double Radius() {
    double radius = 0.0;
    EXPECT_EQ(projection_->MeanRadius(&radius), S_OK);
    return radius;
  }

  double Horizontal() {
    double value = 99.0;
    EXPECT_EQ(projection_->HorizontalDistanceCorrection(&value), S_OK);
    return value;
  }

  com::ComPtr<CProjectionCorrection> projection_;
};

TEST_F(ProjectionCorrection, without_a_reference_uses_the_initial_radius_and_scale) {
  EXPECT_EQ(Radius(), 6381000.0);
  PutLine(100000, 0, 101000, 0);
  EXPECT_NEAR(Horizontal(), 0.1240304221, kProjectionTolerance);
  double value = 99.0;
  EXPECT_EQ(projection_->SlopeDistanceCorrection(&value), E_NOTIMPL);
  EXPECT_EQ(value, 0.0);
  EXPECT_EQ(projection_->HzAngleCorrection(&value), S_OK);
  EXPECT_EQ(value, 0.0);
  EXPECT_EQ(projection_->HorizontalDistanceCorrection(nullptr), E_INVALIDARG);
}

// The radius follows the Northings of the last computation, read when the reference is put.
TEST_F(ProjectionCorrection, takes_the_projection_and_derives_the_radius_when_put) {
  auto utm = survey::testing::Utm32North();
  EXPECT_EQ(projection_->SetSpatialReference(utm.Get()), S_OK);
  EXPECT_NEAR(Radius(), 6356752.314245, 1e-5);  // b: at the equator before any line
  double k0 = 0.0;
  EXPECT_EQ(projection_->ScaleFactor(&k0), S_OK);
  EXPECT_EQ(k0, 0.9996);
  PutLine(600000, 5000000, 601000, 5000000);
  EXPECT_NEAR(Horizontal(), 0.1249284578, kProjectionTolerance);

  EXPECT_EQ(projection_->SetSpatialReference(utm.Get()), S_OK);
  EXPECT_NEAR(Radius(), 6378277.918544, 1e-5);
  EXPECT_NEAR(Horizontal(), 0.1240866560, kProjectionTolerance);

  com::ComPtr<ISpatialReference> held;
  EXPECT_EQ(projection_->SpatialReference(held.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(held.Get(), utm.Get());
  EXPECT_EQ(projection_->SetSpatialReference(nullptr), E_INVALIDARG);
}

// A projection other than transverse Mercator takes PROJ's scale along the line: Lambert-93 near
// Paris shortens a kilometre by 1000 (k̄ - 1), k̄ from PROJ's factors (proj_factors) at the
// line's ends and middle, computed with PROJ apart from the library.
TEST_F(ProjectionCorrection, another_projection_takes_projs_scale_along_the_line) {
  com::ComPtr<ISpatialReferenceFactory> environment;
  ASSERT_EQ(com::CreateObject(geometry::kClsidSpatialReferenceEnvironment, &environment), S_OK);
  com::ComPtr<IProjectedCoordinateSystem> lambert93;
  ASSERT_EQ(environment->CreateProjectedCoordinateSystem(2154, lambert93.ReleaseAndGetAddressOf()),
            S_OK);
  EXPECT_EQ(projection_->SetSpatialReference(lambert93.As<ISpatialReference>().Get()), S_OK);
  PutLine(652000, 6862000, 653000, 6862000);
  EXPECT_NEAR(Horizontal(), -0.1076425896, 1e-7);
}

TEST_F(ProjectionCorrection, refuses_a_scale_out_of_range_and_missing_values) {
  com::ComPtr<ISpatialReference> none;
  EXPECT_EQ(projection_->SpatialReference(none.ReleaseAndGetAddressOf()), E_FAIL);
  EXPECT_FALSE(none);
  EXPECT_EQ(projection_->SetScaleFactor(6.0), E_INVALIDARG);
  EXPECT_EQ(projection_->SetScaleFactor(-0.1), E_INVALIDARG);
  double k0 = 0.0;
  EXPECT_EQ(projection_->ScaleFactor(&k0), S_OK);
  EXPECT_EQ(k0, 1.0);
  EXPECT_EQ(projection_->SetScaleFactor(5.0), S_OK);

  double value = 99.0;
  EXPECT_EQ(projection_->HorizontalDistanceCorrection(&value), E_FAIL);  // no coordinates
  EXPECT_EQ(value, 0.0);
  PutLine(100000, 0, 101000, 0);
  auto target = Point(101000, 0);
  target->SetEasting(com::Variant("101000"));
  EXPECT_EQ(projection_->SetToCoordinate(target.Get()), S_OK);
  EXPECT_EQ(projection_->Calculate(), CProjectionCorrection::kMissingValue);

  // Far from the central meridian a long line is refused.
  PutLine(3000000, 0, 3100000, 0);
  EXPECT_EQ(projection_->Calculate(), CProjectionCorrection::kCorrectionOutOfRange);
  EXPECT_EQ(projection_->HorizontalDistanceCorrection(&value), E_FAIL);
  EXPECT_EQ(value, 0.0);
}

TEST_F(ProjectionCorrection, says_who_it_is) {
  com::Bstr text;
  int32_t type = 0;
  EXPECT_EQ(projection_->Name(&text), S_OK);
  EXPECT_EQ(text, com::Bstr("Projection Correction"));
  EXPECT_EQ(projection_->Description(&text), S_OK);
  EXPECT_EQ(text, com::Bstr("Calcora Projection Correction"));
  EXPECT_EQ(projection_->Type(&type), S_OK);
  EXPECT_EQ(type, survey::kProjectionCorrection);
}

}  // namespace
