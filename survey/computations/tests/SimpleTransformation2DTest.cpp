// The simple transformation: one point shifts, two fix rotation and scale by grid azimuths and
// distances; estimates that cannot be made leave the previous transformation whole.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "SurveyDataChecks.h"
#include "TransformationChecks.h"
#include "com/ErrorInfo.h"
#include "survey/types/SimpleTransformation2D.h"

namespace {

using survey::testing::Apply;
using survey::testing::ExpectNear;
using survey::testing::ExpectParameters;
using survey::testing::MakeCoordinate;
using survey::testing::MakePoint;
using survey::testing::Raw;
using survey::testing::ReadParameters;
using survey::testing::XY;

using std::numbers::pi;

class SimpleTransformation2D : public survey::testing::SurveyDataTest {
 protected:
  com::ComPtr<ISimpleTransformation2D> MakeSimple() {
    return Make<ISimpleTransformation2D>("ovraSurveyExt.SimpTransform2D");
  }

  // Estimates from plain coordinate pairs, source[i] going with target[i]. The tests of
  // coordinates and points call their own estimate methods directly.
  static HRESULT Estimate(ISimpleTransformation2D* t, const std::vector<XY>& source,
                          const std::vector<XY>& target) {
    return survey::testing::EstimateFromPairs(t, &ISimpleTransformation2D::EstimateSimple2D, source,
                                              target);
  }
};

TEST_F(SimpleTransformation2D, refuses_itransformation_and_carries_out_only_the_pair_operation) {
  auto s = MakeSimple();
  com::ComPtr<IUnknown> refused;
  EXPECT_EQ(s->QueryInterface(ITransformation::kIid, refused.ReleaseAndGetVoidAddress()),
            E_NOINTERFACE);
  survey::testing::ExpectOtherOperationsAnswer(s.Get(), E_NOTIMPL);
  survey::testing::ExpectPlainErrors(s.Get(), {ISimpleTransformation2D::kIid});
  // Before any estimate the object is the identity: no shift, scale 1, rotation 0. The parameters
  // are listed in that order throughout, and the tolerance of 0 demands exact values.
  ExpectParameters(ReadParameters(s.Get()), {0, 0, 1, 0}, 0);
  survey::testing::ExpectParameterGetsRefuseNull(s.Get());
}

TEST_F(SimpleTransformation2D, one_point_gives_a_pure_shift) {
  auto s = MakeSimple();
  ASSERT_EQ(Estimate(s.Get(), {{100, 200}}, {{103.5, 196}}), S_OK);
  // The shift is target less source: 103.5 − 100 = 3.5 and 196 − 200 = −4. One point says nothing
  // about scale or rotation, so these are 1 and 0.
  ExpectParameters(ReadParameters(s.Get()), {3.5, -4, 1, 0}, 0);
  ExpectNear(Apply(s.Get(), {-10, 7}), {-6.5, 3}, 1e-13);
}

TEST_F(SimpleTransformation2D, two_points_turn_clockwise_by_the_azimuth_difference) {
  auto s = MakeSimple();
  // The source pair points north, azimuth 0, and the target pair east, azimuth 90°, so the
  // rotation is π/2 and counts clockwise. Both distances are 1, which gives scale 1.
  ASSERT_EQ(Estimate(s.Get(), {{0, 0}, {0, 1}}, {{5, 5}, {6, 5}}), S_OK);
  ExpectParameters(ReadParameters(s.Get()), {5, 5, 1, pi / 2}, 1e-15);
  ExpectNear(Apply(s.Get(), {0, 1}), {6, 5}, 1e-15);
  ExpectNear(Apply(s.Get(), {0, 0}), {5, 5}, 1e-15);
}

TEST_F(SimpleTransformation2D, two_points_map_both_identical_points_and_keep_the_raw_difference) {
  // Source azimuth 315° (north-west), target azimuth 45°: the difference is −270°, not normalised,
  // and the scale is √50/√2 = 5.
  auto s = MakeSimple();
  ASSERT_EQ(Estimate(s.Get(), {{10, 10}, {9, 11}}, {{500, 800}, {505, 805}}), S_OK);
  // The shift is the first target less the first source, 500 − 10 and 800 − 10. It is not the
  // image of the origin, which this scale and rotation would place at (450, 850), since the turn
  // is made about the first point.
  ExpectParameters(ReadParameters(s.Get()), {490, 790, 5, -1.5 * pi}, 1e-12);
  // From the first source, the second lies at (−1, 1). Turning by −270° is a quarter turn
  // clockwise, giving (1, 1), and the scale makes it (5, 5): 500 + 5 and 800 + 5.
  ExpectNear(Apply(s.Get(), {10, 10}), {500, 800}, 1e-12);
  ExpectNear(Apply(s.Get(), {9, 11}), {505, 805}, 1e-12);
}

// Two equal sources have distance 0 and no azimuth, so neither scale nor rotation can be formed,
// although the targets differ.
TEST_F(SimpleTransformation2D, coincident_sources_fail_and_keep_the_previous_transformation) {
  auto s = MakeSimple();
  ASSERT_EQ(Estimate(s.Get(), {{0, 0}, {0, 1}}, {{5, 5}, {6, 5}}), S_OK);
  const survey::testing::PlaneParameters before = ReadParameters(s.Get());
  // As first written, the shift, scale and rotation were reset while the translation stayed.
  EXPECT_EQ(Estimate(s.Get(), {{2, 3}, {2, 3}}, {{40, 50}, {41, 50}}), E_FAIL);
  // Parameters are compared with tolerance 0, and a point is transformed as well, so that a change
  // in the part of the state the parameters do not show would still be noticed.
  ExpectParameters(ReadParameters(s.Get()), before, 0);
  ExpectNear(Apply(s.Get(), {0, 1}), {6, 5}, 1e-15);
}

TEST_F(SimpleTransformation2D, only_one_or_two_identical_points_are_taken) {
  auto s = MakeSimple();
  // Holds three full pairs, so the refused count of 3 still describes an array that is really
  // there.
  const double pairs[6] = {0, 0, 1, 0, 0, 1};
  EXPECT_EQ(s->EstimateSimple2D(3, pairs, pairs), E_INVALIDARG);
  EXPECT_EQ(s->EstimateSimple2D(0, pairs, pairs), E_INVALIDARG);
  EXPECT_EQ(s->EstimateSimple2D(1, nullptr, pairs), E_INVALIDARG);
  EXPECT_EQ(s->EstimateSimple2D(1, pairs, nullptr), E_INVALIDARG);

  // Gathered: three usable positions are too many, the fourth without a target is skipped.
  std::vector<com::ComPtr<ISurveyCoordinate>> source = {
      MakeCoordinate(0.0, 0.0), MakeCoordinate(1.0, 0.0), MakeCoordinate(0.0, 1.0),
      MakeCoordinate(2.0, 2.0)};
  std::vector<com::ComPtr<ISurveyCoordinate>> target = {
      MakeCoordinate(5.0, 5.0), MakeCoordinate(6.0, 5.0), MakeCoordinate(5.0, 6.0), nullptr};
  EXPECT_EQ(s->EstimateFromSurveyCoordinates(4, Raw(source).data(), Raw(target).data()),
            E_INVALIDARG);
  // The first two positions alone.
  EXPECT_EQ(s->EstimateFromSurveyCoordinates(2, Raw(source).data(), Raw(target).data()), S_OK);
  // Both pairs point east and are 1 long, so only the shift of (5, 5) remains.
  ExpectParameters(ReadParameters(s.Get()), {5, 5, 1, 0}, 1e-15);

  // The first pair has no source and is skipped together with its target (9, 9). The other two are
  // the quarter turn from above. With a count of 1 only the unusable pair is left, which is the
  // same as giving no points.
  std::vector<com::ComPtr<IPoint>> from = {nullptr, MakePoint({0, 0}), MakePoint({0, 1})};
  std::vector<com::ComPtr<IPoint>> to = {MakePoint({9, 9}), MakePoint({5, 5}), MakePoint({6, 5})};
  EXPECT_EQ(s->EstimateFromPoints(3, Raw(from).data(), Raw(to).data()), S_OK);
  ExpectParameters(ReadParameters(s.Get()), {5, 5, 1, pi / 2}, 1e-15);
  EXPECT_EQ(s->EstimateFromPoints(1, Raw(from).data(), Raw(to).data()), E_INVALIDARG);
}

TEST_F(SimpleTransformation2D, null_arrays_and_other_directions_are_refused) {
  auto s = MakeSimple();
  // These arrays exist but hold null pointers, so E_POINTER below answers the missing array beside
  // them, not their contents.
  IPoint* points[1] = {};
  ISurveyCoordinate* coordinates[1] = {};
  EXPECT_EQ(s->EstimateFromPoints(1, nullptr, points), E_POINTER);
  EXPECT_EQ(s->EstimateFromPoints(1, points, nullptr), E_POINTER);
  EXPECT_EQ(s->EstimateFromSurveyCoordinates(1, coordinates, nullptr), E_POINTER);
  EXPECT_EQ(s->EstimateFromSurveyCoordinates(1, nullptr, coordinates), E_POINTER);
  const double in[2] = {1, 2};
  double out[2] = {7, 7};
  EXPECT_EQ(s->TransformPointsFF(0, -1, in, out), E_INVALIDARG);
  EXPECT_EQ(s->TransformPointsFF(0, 1, nullptr, out), E_INVALIDARG);
  EXPECT_EQ(s->TransformPointsFF(0, 1, in, nullptr), E_INVALIDARG);
  // The first argument is the direction: 2 is not carried out, and that differs in its code from
  // bad arguments. A count of 0 is valid and writes nothing, so `out` keeps its 7.
  EXPECT_EQ(s->TransformPointsFF(2, 1, in, out), E_NOTIMPL);
  EXPECT_EQ(s->TransformPointsFF(0, 0, in, out), S_OK);
  EXPECT_EQ(out[0], 7.0);
}

}  // namespace
