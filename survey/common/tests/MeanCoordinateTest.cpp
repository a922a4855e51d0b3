/*
 * Checks how a list of survey coordinates is averaged into a target coordinate, plain or weighted
 * by variances, directly in the target's system or by way of a local projection. It also checks
 * the count of coordinates that can be projected. Tests fill list_ through Add, and Mean runs the
 * computation and reads back the target's ten values by position. An axis without data stays
 * empty, which is kept apart from 0.
 */
#include "survey/common/MeanCoordinate.h"

#include <cmath>

#include "CalcoraCoordinates.h"
#include "SpatialReferences.h"
#include "survey/common/LocalSurveyProjection.h"

namespace {

using com::ComPtr;
using com::Variant;
using survey::testing::CoordinateList;
using survey::testing::CoordinateValues;
using survey::testing::Utm;
using survey::testing::Wgs84;

class MeanCoordinate : public survey::testing::CalcoraCoordinateTest {
 protected:
  void SetUp() override {
    CalcoraCoordinateTest::SetUp();
    ASSERT_EQ(com::MakeObject(&list_), S_OK);
  }

  void Add(ISpatialReference* reference, const CoordinateValues& values) {
    list_->items.push_back(Coordinate(reference, values));
  }

  // The mean into a new coordinate in `reference`, with its ten values in writing order.
  std::vector<Variant> Mean(ISpatialReference* reference, ISpatialReference* local = nullptr) {
    // The target starts without values, so whatever Mean returns was written by the computation.
    auto target = Coordinate(reference, {});
    EXPECT_EQ(survey::ComputeMeanCoordinate(list_.Get(), local, target.Get()), S_OK);
    using C = ISurveyCoordinate;
    using Get = HRESULT (C::*)(Variant*);
    // The order must match the enum below, since the tests pick values by those indices.
    const Get gets[] = {&C::Easting, &C::Northing, &C::Height, &C::M0,  &C::Qxx,
                        &C::Qyy,     &C::Qzz,      &C::Qxy,    &C::Qxz, &C::Qyz};
    std::vector<Variant> values;
    for (Get get : gets) {
      values.emplace_back();
      (target.Get()->*get)(&values.back());
    }
    return values;
  }

  ComPtr<CoordinateList> list_;
};

enum { kE, kN, kH, kM0, kQxx, kQyy, kQzz, kQxy, kQxz, kQyz };

TEST_F(MeanCoordinate, no_coordinates_leave_every_value_empty) {
  // An empty list is a success, as Mean expects S_OK, but nothing is written, not even M0.
  for (const Variant& v : Mean(Utm().Get())) EXPECT_TRUE(v.IsEmpty());
}

TEST_F(MeanCoordinate, a_single_coordinate_is_copied_with_its_m0_as_read) {
  // The M0 of -1 shows that a lone coordinate is copied and not averaged, because the averages
  // below come out with an M0 of 1.
  Add(Utm().Get(), {500000.0, 5000000.0, 12.0, -1.0, 0.5, 0.25, 0.1, 0.01, 0.02, 0.03});
  const auto mean = Mean(Utm().Get());
  const double expected[] = {500000.0, 5000000.0, 12.0, -1.0, 0.5, 0.25, 0.1, 0.01, 0.02, 0.03};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(mean[i], Variant(expected[i])) << i;
}

TEST_F(MeanCoordinate, eastings_are_averaged_plain_or_weighted_by_their_variances) {
  struct Input {
    // Without M0 and Qxx both stay empty, which selects the plain mean.
    Variant easting, m0 = Variant(), qxx = Variant();
  };
  struct Case {
    const char* what;
    Input first, second;
    double easting, qxx, m0;
    double tolerance;
  };
  // A variance is M0² times the cofactor, and its inverse is the weight. In the third case the
  // variances are 4 and 3, the weights 1/4 and 1/3 with sum 7/12; the mean is (25 + 34) / (7/12) =
  // 708/7 and its variance 12/7. In the plain case the deviations of -1 and 1 give 2 / (2 - 1) =
  // 2. In the last, squares near 2.5e11 are spaced about 3e-5 apart as doubles, so a formula
  // subtracting such squares would lose the 2e-6.
  const Case cases[] = {
      {"plain: the sample variance",
       {.easting = 100.0},
       {.easting = 102.0},
       101.0,
       2.0,
       1.0,
       1e-12},
      {"weights 1 and 1/3", {100.0, 1.0, 1.0}, {102.0, 1.0, 3.0}, 100.5, 0.75, 1.0, 1e-12},
      {"each scaled by its own M0²",
       {100.0, 2.0, 1.0},
       {102.0, 1.0, 3.0},
       708.0 / 7,
       12.0 / 7,
       1.0,
       1e-12},
      {"a cofactor of 0 decides", {100.0, 1.0, 0.0}, {102.0, 1.0, 1.0}, 100.0, 1e-30, 1.0, 1e-12},
      {"grid values keep their spread",
       {.easting = 500000.001},
       {.easting = 500000.003},
       500000.002,
       2e-6,
       1.0,
       1e-11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    list_->items.clear();
    for (const Input& in : {c.first, c.second})
      Add(Utm().Get(), {.easting = in.easting, .m0 = in.m0, .qxx = in.qxx});
    const auto mean = Mean(Utm().Get());
    EXPECT_NEAR(mean[kE].dblVal, c.easting, 1e-9);
    // For the cofactor of 0 the tolerance of 1e-12 accepts any variance near zero, not just 1e-30.
    EXPECT_NEAR(mean[kQxx].dblVal, c.qxx, c.tolerance);
    // The result's M0 is 1, so its cofactor is the variance itself.
    EXPECT_EQ(mean[kM0], Variant(c.m0));
    // Axes are averaged separately: no input has a northing, so the mean has none either, and no
    // 0.
    EXPECT_TRUE(mean[kN].IsEmpty());
    EXPECT_TRUE(mean[kQyy].IsEmpty());
  }
}

TEST_F(MeanCoordinate, a_weighted_axis_leaves_out_a_coordinate_without_its_variance) {
  Add(Utm().Get(), {.easting = 100.0, .m0 = 1.0, .qxx = 4.0});
  // With an M0 but no Qxx this easting has no weight. A plain mean would give 102; the weighted
  // one keeps 100 and the variance 1² · 4.
  Add(Utm().Get(), {.easting = 104.0, .m0 = 1.0});
  const auto mean = Mean(Utm().Get());
  EXPECT_EQ(mean[kE], Variant(100.0));
  EXPECT_EQ(mean[kQxx], Variant(4.0));
}

TEST_F(MeanCoordinate, coordinates_that_cannot_be_placed_take_no_part) {
  const CoordinateValues placed = {
      .easting = 8.7, .northing = 47.2, .height = 5.0, .m0 = 1.0, .qxx = 1e-10, .qyy = 1e-10};
  Add(Wgs84().Get(), placed);
  // Taken before the unusable coordinates are added, so the later comparison shows that they
  // change none of the ten values.
  const auto alone = Mean(Utm().Get());
  CoordinateValues beyondThePole = placed;
  beyondThePole.northing = 95.0;
  Add(Wgs84().Get(), beyondThePole);
  Add(nullptr, {.easting = 9.0, .northing = 47.0});
  EXPECT_EQ(Mean(Utm().Get()), alone);
  EXPECT_NEAR(alone[kE].dblVal, 477300.0, 500.0);  // 0.3° west of the zone's meridian
}

// Two points 0.0002° apart on the meridian 7° east, averaged in the local survey projection.
TEST_F(MeanCoordinate, a_local_projection_averages_in_its_plane_centred_on_the_data) {
  Add(Wgs84().Get(), {.easting = 7.0, .northing = 44.9999});
  Add(Wgs84().Get(), {.easting = 7.0, .northing = 45.0001});
  ComPtr<IProjectedCoordinateSystem> local;
  ASSERT_EQ(survey::LocalSurveyProjection(Wgs84().As<IGeographicCoordinateSystem>().Get(),
                                          local.ReleaseAndGetAddressOf()),
            S_OK);
  const auto mean = Mean(Wgs84().Get(), local.As<ISpatialReference>().Get());
  EXPECT_NEAR(mean[kE].dblVal, 7.0, 1e-9);
  EXPECT_NEAR(mean[kN].dblVal, 45.0, 1e-9);
  // Both points lie on the central meridian, so there is no spread across it. The position goes
  // back to degrees, but the variances stay in the plane's square metres: Qyy is about 247.
  EXPECT_NEAR(mean[kQxx].dblVal, 0.0, 1e-12);
  // Half the square of the 22.2263555 m meridian arc between them.
  EXPECT_NEAR(mean[kQyy].dblVal, 22.2263555 * 22.2263555 / 2, 1e-4);
  EXPECT_EQ(mean[kM0], Variant(1.0));
  // Mean moved the projection object passed to it, so the caller's copy now has its origin on the
  // data, at latitude 44.9999 and not at the mean of 45.
  double meridian = 0.0, parallel = 0.0;
  local->CentralMeridian(VARIANT_TRUE, &meridian);
  local->CentralParallel(&parallel);
  EXPECT_NEAR(meridian, 7.0, 1e-12);
  EXPECT_NEAR(parallel, 44.9999, 1e-12);
}

TEST_F(MeanCoordinate, projectable_coordinates_need_a_position_that_is_not_null) {
  Add(Utm().Get(), {.easting = 500000.0, .northing = 5000000.0});
  Add(Utm().Get(), {.easting = Variant::Null(), .northing = 5000000.0});
  // An empty Easting counts as 0.0.
  Add(Utm().Get(), {.easting = Variant(), .northing = 5000000.0, .height = Variant::Null()});
  auto target = Coordinate(Wgs84().Get(), {});
  int32_t count = -1;
  ASSERT_EQ(survey::CountProjectableCoordinates(list_.Get(), target.Get(), &count), S_OK);
  // Of the three, the null easting is out. The empty easting counts, and the null height does not
  // matter.
  EXPECT_EQ(count, 2);

  Add(Wgs84().Get(), {.easting = 8.7, .northing = 95.0});
  count = -1;
  // A latitude of 95° makes the count fail as a whole and leaves the output at -1, whereas the
  // mean passes over such a coordinate.
  EXPECT_EQ(
      survey::CountProjectableCoordinates(list_.Get(), Coordinate(Utm().Get(), {}).Get(), &count),
      E_FAIL);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(survey::CountProjectableCoordinates(list_.Get(), target.Get(), nullptr), E_POINTER);
}

}  // namespace
