// The Helmert transformation: least-squares estimates against independently solved normal
// equations, the parameters kept when too few points are given, and the gathering of identical
// points from object arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "SurveyDataChecks.h"
#include "TransformationChecks.h"
#include "com/ErrorInfo.h"
#include "survey/types/HelmertTransformation2D.h"

namespace {

using survey::testing::Apply;
using survey::testing::ExpectNear;
using survey::testing::ExpectParameters;
using survey::testing::MakeCoordinate;
using survey::testing::MakePoint;
using survey::testing::Raw;
using survey::testing::ReadParameters;
using survey::testing::XY;

// Fixture for the registered Helmert object. The tests read parameters in the order x shift, y
// shift, scale, rotation in radians. The shifts are centroid differences, so a point is rotated
// and scaled about the source centroid and then moved; they are not the constant terms c and d of
// the linear equations.
class HelmertTransformation2D : public survey::testing::SurveyDataTest {
 protected:
  com::ComPtr<IHelmertTransformation2D> MakeHelmert() {
    return Make<IHelmertTransformation2D>("ovraSurveyExt.HelmertTransform2D");
  }

  // Passes the pair lists to EstimateHelmert2D through a member pointer and hands back its
  // HRESULT, because S_FALSE is an expected answer that the tests must tell from S_OK.
  static HRESULT Estimate(IHelmertTransformation2D* t, const std::vector<XY>& source,
                          const std::vector<XY>& target) {
    return survey::testing::EstimateFromPairs(t, &IHelmertTransformation2D::EstimateHelmert2D,
                                              source, target);
  }
};

TEST_F(HelmertTransformation2D, refuses_itransformation_and_answers_its_other_operations_s_ok) {
  auto h = MakeHelmert();
  com::ComPtr<IUnknown> refused;
  // The object is a transformation in its own right but does not offer ITransformation, and its
  // error information has to agree: S_FALSE for that interface below.
  EXPECT_EQ(h->QueryInterface(ITransformation::kIid, refused.ReleaseAndGetVoidAddress()),
            E_NOINTERFACE);
  survey::testing::ExpectOtherOperationsAnswer(h.Get(), S_OK);
  auto errors = h.As<ISupportErrorInfo>();
  ASSERT_TRUE(errors);
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IHelmertTransformation2D::kIid), S_OK);
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(ITransformation::kIid), S_FALSE);
  EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IUnknown::kIid), S_FALSE);
}

TEST_F(HelmertTransformation2D, a_new_object_is_the_identity) {
  auto h = MakeHelmert();
  // The tolerance of 0 asks for exact equality: shifts 0, scale 1, rotation 0. The mapped point
  // below is compared exactly too, so even a rounding error in the last digit would fail.
  ExpectParameters(ReadParameters(h.Get()), {0, 0, 1, 0}, 0);
  const XY mapped = Apply(h.Get(), {512345.5, -17.25});
  EXPECT_EQ(mapped.first, 512345.5);
  EXPECT_EQ(mapped.second, -17.25);
  double value = 0;
  survey::testing::ExpectParameterGetsRefuseNull(h.Get());
  // Scale still answers S_OK for a valid pointer after the null outputs were refused.
  EXPECT_EQ(h->Scale(&value), S_OK);
}

TEST_F(HelmertTransformation2D, an_exact_similarity_is_recovered_and_reproduces_its_targets) {
  auto h = MakeHelmert();
  // Relative to the first point, (1, 0) becomes (0, 2) and (0, 1) becomes (-2, 0): a quarter turn
  // with scale 2. Check of the origin: its offset from the source centroid is (-1/3, -1/3), which
  // turns and scales to (2/3, -2/3); adding the target centroid (28/3, 32/3) gives (10, 10).
  const std::vector<XY> source = {{0, 0}, {1, 0}, {0, 1}};
  const std::vector<XY> target = {{10, 10}, {10, 12}, {8, 10}};
  ASSERT_EQ(Estimate(h.Get(), source, target), S_OK);
  // Target centroid (28/3, 32/3) minus source centroid (1/3, 1/3).
  ExpectParameters(ReadParameters(h.Get()), {9, 31.0 / 3, 2, std::numbers::pi / 2}, 1e-14);
  for (std::size_t i = 0; i < source.size(); ++i) {
    const XY mapped = Apply(h.Get(), source[i]);
    EXPECT_NEAR(mapped.first, target[i].first, 1e-13);
    EXPECT_NEAR(mapped.second, target[i].second, 1e-13);
  }
}

TEST_F(HelmertTransformation2D, five_points_give_the_least_squares_fit) {
  auto h = MakeHelmert();
  // A square of side 100 and its centre. The centre is also the source centroid, so the fifth pair
  // affects the shifts only: with offset (0, 0) it adds nothing to scale or rotation. The targets
  // do not fit a similarity exactly, so the result depends on weighing the residuals of all pairs.
  const std::vector<XY> source = {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {50, 50}};
  const std::vector<XY> target = {{1000.01, 1999.98},
                                  {1099.505, 2009.99},
                                  {1089.555, 2109.516},
                                  {990.01, 2099.51},
                                  {1044.767, 2054.768}};
  ASSERT_EQ(Estimate(h.Get(), source, target), S_OK);
  // The normal equations of x' = a·x − b·y + c, y' = b·x + a·y + d solved by Gauss elimination in
  // Python: m = √(a² + b²), θ = atan2(b, a), shifts = centroid differences.
  ExpectParameters(ReadParameters(h.Get()), {994.7694, 2004.7528, 1.000242802936, 0.100057617600},
                   1e-9);
  // A point outside the square shows errors in scale and rotation more strongly. Its offset from
  // the source centroid (50, 50) is (150, -100); with a ≈ 0.99524 and b ≈ 0.099915, x is 1044.7694
  // + 150a + 100b ≈ 1204.047.
  const XY mapped = Apply(h.Get(), {200, -50});
  EXPECT_NEAR(mapped.first, 1204.0469, 1e-8);
  EXPECT_NEAR(mapped.second, 1970.21605, 1e-8);
}

TEST_F(HelmertTransformation2D, fewer_than_three_pairs_keep_the_parameters) {
  auto h = MakeHelmert();
  ASSERT_EQ(Estimate(h.Get(), {{0, 0}, {1, 0}, {0, 1}}, {{10, 10}, {10, 12}, {8, 10}}), S_OK);
  // Taken after a successful estimate with scale 2 and a quarter turn, so a reset to the identity
  // would be noticed as well as a new fit.
  const survey::testing::PlaneParameters before = ReadParameters(h.Get());
  EXPECT_EQ(Estimate(h.Get(), {{0, 0}, {5, 5}}, {{1, 1}, {7, 3}}), S_FALSE);
  // The count is judged before the pointers: with -4 pairs, null arrays still give S_FALSE. With
  // three pairs the same null arrays are an error.
  EXPECT_EQ(h->EstimateHelmert2D(-4, nullptr, nullptr), S_FALSE);
  ExpectParameters(ReadParameters(h.Get()), before, 0);
}

TEST_F(HelmertTransformation2D, coincident_source_points_estimate_only_the_shift) {
  auto h = MakeHelmert();
  ASSERT_EQ(Estimate(h.Get(), {{0, 0}, {1, 0}, {0, 1}}, {{10, 10}, {10, 12}, {8, 10}}), S_OK);
  // Without any spread in the source, scale and rotation cannot be determined. They become 1 and 0
  // instead of keeping the 2 and π/2 of the previous estimate, and the result is still S_OK. The
  // shift is (3, 2) - (4, 4) = (-1, -2).
  ASSERT_EQ(Estimate(h.Get(), {{4, 4}, {4, 4}, {4, 4}}, {{1, 2}, {3, 4}, {5, 0}}), S_OK);
  ExpectParameters(ReadParameters(h.Get()), {-1, -2, 1, 0}, 1e-15);
}

TEST_F(HelmertTransformation2D, unusable_positions_are_skipped_and_later_pairs_stay_together) {
  const std::vector<XY> source = {{0, 0}, {1, 0}, {0, 1}};
  const std::vector<XY> target = {{10, 10}, {10, 12}, {8, 10}};
  auto direct = MakeHelmert();
  ASSERT_EQ(Estimate(direct.Get(), source, target), S_OK);
  const survey::testing::PlaneParameters expected = ReadParameters(direct.Get());

  // A null entry mid-array, on either side.
  std::vector<com::ComPtr<IPoint>> sourcePoints = {MakePoint(source[0]), MakePoint({50, 50}),
                                                   MakePoint(source[1]), nullptr,
                                                   MakePoint(source[2])};
  // Position 1 lacks its target and position 3 its source, so positions 0, 2 and 4 remain. Both
  // members of a pair must be dropped together: packing each array separately would pair (50, 50)
  // with the target of (1, 0) and spoil the fit.
  std::vector<com::ComPtr<IPoint>> targetPoints = {MakePoint(target[0]), nullptr,
                                                   MakePoint(target[1]), MakePoint({70, 70}),
                                                   MakePoint(target[2])};
  auto fromPoints = MakeHelmert();
  // The temporary pointer arrays made by Raw live until the end of the full expression, which
  // covers the call; their data() must not be kept for later.
  EXPECT_EQ(fromPoints->EstimateFromPoints(5, Raw(sourcePoints).data(), Raw(targetPoints).data()),
            S_OK);
  ExpectParameters(ReadParameters(fromPoints.Get()), expected, 1e-14);

  // An empty Northing, a null one, one that is no number and a missing coordinate.
  auto c = [](XY p) { return MakeCoordinate(p.first, p.second); };
  std::vector<com::ComPtr<ISurveyCoordinate>> sourceCoordinates = {
      c(source[0]), MakeCoordinate(3.0, com::Variant()),
      c(source[1]), c({8, 8}),
      nullptr,      c({9, 9}),
      c(source[2])};
  // Positions 0, 2 and 6 are usable and give the three pairs of the direct estimate. Position 2
  // counts because its texts convert to (10, 12), while "north" at position 5 does not convert and
  // drops its pair.
  std::vector<com::ComPtr<ISurveyCoordinate>> targetCoordinates = {
      c(target[0]),
      c({60, 60}),
      MakeCoordinate(std::string("10"), std::string("12")),  // text that converts
      MakeCoordinate(1.0, com::Variant::Null()),
      c({5, 5}),
      MakeCoordinate(2.0, std::string("north")),
      c(target[2])};
  auto fromCoordinates = MakeHelmert();
  EXPECT_EQ(fromCoordinates->EstimateFromSurveyCoordinates(7, Raw(sourceCoordinates).data(),
                                                           Raw(targetCoordinates).data()),
            S_OK);
  ExpectParameters(ReadParameters(fromCoordinates.Get()), expected, 1e-14);

  // Two usable positions are too few.
  EXPECT_EQ(fromPoints->EstimateFromPoints(4, Raw(sourcePoints).data(), Raw(targetPoints).data()),
            S_FALSE);
}

TEST_F(HelmertTransformation2D, null_arrays_and_other_directions_are_refused) {
  auto h = MakeHelmert();
  IPoint* points[1] = {};
  ISurveyCoordinate* coordinates[1] = {};
  // One pair would be too few anyway, yet the null array is reported. Here the pointers are judged
  // before the number of points, and with E_POINTER, where EstimateHelmert2D answers E_INVALIDARG.
  EXPECT_EQ(h->EstimateFromPoints(1, nullptr, points), E_POINTER);
  EXPECT_EQ(h->EstimateFromPoints(1, points, nullptr), E_POINTER);
  EXPECT_EQ(h->EstimateFromSurveyCoordinates(1, coordinates, nullptr), E_POINTER);
  EXPECT_EQ(h->EstimateFromSurveyCoordinates(1, nullptr, coordinates), E_POINTER);
  const double pairs[6] = {0, 0, 1, 0, 0, 1};
  EXPECT_EQ(h->EstimateHelmert2D(3, nullptr, pairs), E_INVALIDARG);
  EXPECT_EQ(h->EstimateHelmert2D(3, pairs, nullptr), E_INVALIDARG);
  // Filled with a value that no result would produce, so that a write by one of the refused or
  // empty calls shows in the check of out[0].
  double out[2] = {7, 7};
  EXPECT_EQ(h->TransformPointsFF(0, 1, nullptr, out), E_INVALIDARG);
  EXPECT_EQ(h->TransformPointsFF(0, 1, pairs, nullptr), E_INVALIDARG);
  EXPECT_EQ(h->TransformPointsFF(1, 1, pairs, out), E_NOTIMPL);
  // A count of zero or less is an empty job and not an error: S_OK, with the output left alone.
  EXPECT_EQ(h->TransformPointsFF(0, 0, pairs, out), S_OK);
  EXPECT_EQ(h->TransformPointsFF(0, -1, pairs, out), S_OK);
  EXPECT_EQ(out[0], 7.0);
  ExpectParameters(ReadParameters(h.Get()), {0, 0, 1, 0}, 0);
}

}  // namespace
