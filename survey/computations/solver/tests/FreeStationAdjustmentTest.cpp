/*
 * Runs SolveFreeStation on synthetic tie data and checks the return code, station, orientation,
 * scale, deviations, residuals and outlier flags it leaves. Observe builds matching observations
 * and tie points, a test then disturbs or removes some of them, and FreeStation carries the
 * unknowns into the call and the results out. The solver keeps state between calls, so the fixture
 * resets it around each test, and some tests read it through State() to see which path was taken.
 * The cases go from exact data through small and gross errors to refused input and stations from
 * only two tie points.
 */
#include "survey/solver/FreeStationAdjustment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "SyntheticStation.h"
#include "survey/solver/SolverState.h"
#include "survey/solver/StationSolver.h"

namespace survey::StationSolver {
namespace {

using solver_test::FiveTargets;
using solver_test::kOrientation;
using solver_test::kStationEasting;
using solver_test::kStationNorthing;
using solver_test::Observe;
using solver_test::Target;
using solver_test::TargetAt;
using solver_test::TieData;

// The unknowns and outputs of one SolveFreeStation call.
struct FreeStation {
  // U marks an unknown as open. A test that stores a number here before Solve gives that unknown
  // to the solver instead of asking for it.
  SolverValue easting{U, 0.0}, northing{U, 0.0}, orientation{U, 0.0};
  SolverValue secondEasting{U, 0.0}, secondNorthing{U, 0.0}, secondOrientation{U, 0.0};
  SolverValue scale{U, 0.0};
  // Indexed by tie point, so entry i belongs to observation i even when that observation has no
  // distance or no direction.
  SolverResidual directions[kMaxTiePoints]{}, distances[kMaxTiePoints]{};

  // The members are both input and output, so a second call on the same object would start from
  // the first result as if it were given; the tests take a fresh FreeStation for each run. The
  // count comes from the tie points, hence observations needs at least as many entries. With empty
  // data the count is 0 and data() may be null.
  int16_t Solve(const TieData& data, double distanceSigma, bool robust) {
    return SolveFreeStation(data.observations.data(), data.tiePoints.data(),
                            static_cast<int16_t>(data.tiePoints.size()), easting, northing,
                            orientation, secondEasting, secondNorthing, secondOrientation, scale,
                            directions, distances, distanceSigma, robust);
  }
};

class FreeStationAdjustmentTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSolverState(); }
  void TearDown() override { ResetSolverState(); }
};

// Directions only to three tie points on one circle with the station: no provisional station.
TieData DirectionsOnDangerCircle() {
  TieData data = Observe(solver_test::TargetsOnDangerCircle());
  // A distance left in would allow a station from a pair of tie points. Without distances only the
  // resection from three directions remains, and that has no unique answer on the circle through
  // the points.
  for (SolverObservation& observation : data.observations) observation.distance = U;
  return data;
}

TEST_F(FreeStationAdjustmentTest, exact_data_give_the_station) {
  const TieData data = Observe(FiveTargets());
  // The solver state is not reset between the two modes, so the robust run also shows that nothing
  // left by the plain run disturbs it.
  for (bool robust : {false, true}) {
    FreeStation station;
    ASSERT_EQ(station.Solve(data, 0.003, robust), kSolved) << robust;
    EXPECT_NEAR(station.easting.value, kStationEasting, 1e-6);
    EXPECT_NEAR(station.northing.value, kStationNorthing, 1e-6);
    EXPECT_NEAR(station.orientation.value, kOrientation, 1e-9);
    EXPECT_NEAR(station.scale.value, 1.0, 1e-9);
    for (int i = 0; i < 5; ++i) {
      EXPECT_NEAR(station.directions[i].residual, 0.0, 1e-9) << i;
      EXPECT_NEAR(station.distances[i].residual, 0.0, 1e-6) << i;
      EXPECT_EQ(station.directions[i].outlier, 0);
      EXPECT_EQ(station.distances[i].outlier, 0);
    }
  }
}

TEST_F(FreeStationAdjustmentTest, orientation_near_zero_wraps_into_the_full_circle) {
  // Orientation -2e-5 rad: the result must come out just below the full circle.
  const TieData data = Observe(FiveTargets(), -2e-5);
  FreeStation station;
  ASSERT_EQ(station.Solve(data, 0.003, false), kSolved);
  // The tolerance is far below 2e-5, so a result rounded to zero or to the full circle would fail
  // here.
  EXPECT_NEAR(station.orientation.value, kFullCircle - 2e-5, 1e-9);
  EXPECT_LT(station.orientation.value, kFullCircle);
  EXPECT_NEAR(station.easting.value, kStationEasting, 1e-6);
}

TEST_F(FreeStationAdjustmentTest, a_given_position_starts_from_the_median_orientation) {
  // Orientation 1e-4 rad with direction errors of up to 3e-4 rad: the per-point estimates lie
  // either side of the zero direction, and their median must be taken near 0, not near pi.
  TieData data = Observe(FiveTargets(), 1e-4);
  // With orientation as azimuth minus direction, the five estimates are -2e-4, 4e-4, -1e-4, 3.5e-4
  // and 1e-4. Their median is 1e-4, but the two negative ones become values just below the full
  // circle once wrapped.
  const double errors[] = {3e-4, -3e-4, 2e-4, -2.5e-4, 0.0};
  for (int i = 0; i < 5; ++i) data.observations[i].direction += errors[i];
  FreeStation station;
  station.easting.value = kStationEasting;
  station.northing.value = kStationNorthing;
  ASSERT_EQ(station.Solve(data, 0.003, false), kSolved);
  const double orientation = station.orientation.value;
  // Takes the distance from zero on whichever side the result lies, since a value just below the
  // full circle is as good as one just above zero.
  EXPECT_LT(std::min(orientation, kFullCircle - orientation), 2e-4);
  // The position stays as given, without a candidate search.
  EXPECT_EQ(station.easting.value, kStationEasting);
  EXPECT_EQ(station.northing.value, kStationNorthing);
  // A given coordinate is not estimated and therefore has a deviation of exactly zero.
  EXPECT_EQ(station.easting.standardDeviation, 0.0);
  // A search would leave its candidates grouped in these classes. The check means something only
  // because SetUp has emptied the state.
  for (const CandidateClass& group : State().freeStation.classes) EXPECT_EQ(group.count, 0);
}

// Three directions just determine easting, northing and orientation. Nothing is left to estimate
// an accuracy from, so the deviations are zero although the station is solved.
TEST_F(FreeStationAdjustmentTest, three_directions_only_leave_no_redundancy) {
  TieData data = Observe({TargetAt(0.4, 120.0), TargetAt(2.2, 250.0), TargetAt(4.0, 90.0)});
  for (SolverObservation& observation : data.observations) observation.distance = U;
  FreeStation station;
  ASSERT_EQ(station.Solve(data, 0.003, true), kSolved);
  EXPECT_NEAR(station.easting.value, kStationEasting, 1e-6);
  EXPECT_NEAR(station.northing.value, kStationNorthing, 1e-6);
  EXPECT_NEAR(station.orientation.value, kOrientation, 1e-9);
  // Directions alone say nothing about scale, so it is held at one and can be compared exactly.
  EXPECT_EQ(station.scale.value, 1.0);
  EXPECT_EQ(State().scaleFixed, 1);
  for (const SolverValue* value :
       {&station.easting, &station.northing, &station.orientation, &station.scale})
    EXPECT_EQ(value->standardDeviation, 0.0);
  // A missing distance is reported as kUndefined, so that it cannot be mistaken for a perfect fit
  // with residual zero.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(station.distances[i].residual, kUndefined);
}

TEST_F(FreeStationAdjustmentTest, reproduces_an_independent_gauss_newton) {
  // Reference: tests/data/free_station_reference.py (plain Python, the same model and weights).
  TieData data = Observe(FiveTargets());
  // Five directions and five distances against four unknowns leave six redundant observations,
  // enough for meaningful deviations and residuals.
  const double directionErrors[] = {2e-5, -3e-5, 1e-5, 4e-5, -2e-5};
  const double distanceErrors[] = {0.003, -0.002, 0.004, -0.001, 0.002};
  for (int i = 0; i < 5; ++i) {
    data.observations[i].direction += directionErrors[i];
    data.observations[i].distance += distanceErrors[i];
  }
  FreeStation station;
  ASSERT_EQ(station.Solve(data, 0.003, false), kSolved);
  EXPECT_NEAR(station.easting.value, 1000.0001325721, 1e-6);
  EXPECT_NEAR(station.northing.value, 1999.9996021072, 1e-6);
  EXPECT_NEAR(station.orientation.value, 0.299996174280, 1e-6);
  EXPECT_NEAR(station.scale.value, 1.000000534129, 1e-6);
  EXPECT_NEAR(station.easting.standardDeviation, 1.4986435461e-03, 1e-6);
  EXPECT_NEAR(station.northing.standardDeviation, 1.7381765264e-03, 1e-6);
  EXPECT_NEAR(station.orientation.standardDeviation, 1.0852748522e-05, 1e-6);
  EXPECT_NEAR(station.scale.standardDeviation, 6.4772599658e-06, 1e-6);
  // Residuals have the sign of the observation error: the first direction error of 2e-5 comes back
  // as about 1.85e-5, the rest being absorbed by the unknowns.
  const double directionResiduals[] = {1.8483055466e-05, -3.2471472963e-05, 7.6995365714e-06,
                                       3.4623154856e-05, -2.5257153830e-05};
  const double distanceResiduals[] = {2.6210465354e-03, -2.0561446917e-03, 4.3772433645e-03,
                                      -9.7378322849e-04, 1.5729394707e-03};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(station.directions[i].residual, directionResiduals[i], 1e-6) << i;
    EXPECT_NEAR(station.distances[i].residual, distanceResiduals[i], 1e-6) << i;
  }
}

TEST_F(FreeStationAdjustmentTest, robust_mode_flags_only_the_gross_direction_error) {
  TieData data = Observe(FiveTargets());
  data.observations[3].direction += 0.03;
  FreeStation station;
  ASSERT_EQ(station.Solve(data, 0.003, true), kSolved);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(station.directions[i].outlier, i == 3 ? 1 : 0) << i;
    EXPECT_EQ(station.distances[i].outlier, 0) << i;
  }
  // Nearly the whole error must stay in the residual of the bad direction. A plain adjustment
  // would spread part of it over the other observations and the station.
  EXPECT_NEAR(station.directions[3].residual, 0.03, 1e-4);
  // The limit is wider than the 1e-6 for exact data: the bad direction may still pull the station
  // a little, but by less than a millimetre in each coordinate.
  EXPECT_NEAR(station.easting.value, kStationEasting, 1e-3);
  EXPECT_NEAR(station.northing.value, kStationNorthing, 1e-3);
}

TEST_F(FreeStationAdjustmentTest, unusable_input_is_refused_before_any_iteration) {
  const TieData five = Observe(FiveTargets());
  struct Case {
    const char* name;
    TieData data;
    // U leaves the position open; numbers give it, which the case with the station on a tie point
    // needs.
    double easting, northing;
    int16_t expected;
  };
  TieData oneDirection = five;
  // All five distances stay, so this case shows that distances do not make up for missing
  // directions.
  for (int i = 1; i < 5; ++i) oneDirection.observations[i].direction = U;
  TieData coincident = five;
  coincident.tiePoints[4] = coincident.tiePoints[1];
  TieData eleven = five;
  // Five plus six makes eleven. The observations are merely repeated, while the added points lie 1
  // m apart so that they do not coincide with one another and trigger the other refusal.
  for (int i = 0; i < 6; ++i) {
    eleven.observations.push_back(five.observations[i % 5]);
    eleven.tiePoints.push_back({1500.0 + i, 2500.0, U, 0});
  }
  const TieData onCircle = DirectionsOnDangerCircle();
  const Case cases[] = {
      {"none", TieData{}, U, U, kTooFewObservations},
      {"one direction", oneDirection, U, U, kTooFewObservations},
      {"eleven", eleven, U, U, kUnusableTiePoints},
      {"coincident", coincident, U, U, kCoincidentTiePoints},
      {"station on a tie point", five, five.tiePoints[2].easting, five.tiePoints[2].northing,
       kStationOnTiePoint},
      {"danger circle", onCircle, U, U, kNoProvisionalStation},
  };
  // The state is not reset between cases, so a refusal must not depend on what the previous one
  // left behind.
  for (const Case& c : cases) {
    FreeStation station;
    station.easting.value = c.easting;
    station.northing.value = c.northing;
    EXPECT_EQ(station.Solve(c.data, 0.003, true), c.expected) << c.name;
  }
}

TEST_F(FreeStationAdjustmentTest, a_failed_run_leaves_the_deviations_at_zero) {
  const TieData data = DirectionsOnDangerCircle();
  FreeStation station;
  // Starts from a deviation no run would leave by accident, so a return that skips the clearing
  // shows up, for the second solution as well.
  for (SolverValue* value :
       {&station.easting, &station.northing, &station.orientation, &station.secondEasting,
        &station.secondNorthing, &station.secondOrientation, &station.scale})
    value->standardDeviation = 5.0;
  ASSERT_EQ(station.Solve(data, 0.003, false), kNoProvisionalStation);
  for (SolverValue* value :
       {&station.easting, &station.northing, &station.orientation, &station.secondEasting,
        &station.secondNorthing, &station.secondOrientation, &station.scale})
    EXPECT_EQ(value->standardDeviation, 0.0);
}

TEST_F(FreeStationAdjustmentTest, two_tie_points_with_one_distance_are_solved_in_closed_form) {
  TieData data = Observe({TargetAt(0.5, 300.0), TargetAt(0.9, 250.0)});
  // Two directions and one distance remain for easting, northing and orientation, so there is no
  // redundancy, and the geometry can allow two stations.
  data.observations[1].distance = U;
  FreeStation station;
  ASSERT_EQ(station.Solve(data, 0.003, true), kSolvedWithSecondSolution);
  const bool first = std::hypot(station.easting.value - kStationEasting,
                                station.northing.value - kStationNorthing) < 1e-6;
  const bool second = std::hypot(station.secondEasting.value - kStationEasting,
                                 station.secondNorthing.value - kStationNorthing) < 1e-6;
  // Both solutions fit the observations equally well, so the test accepts the true station in
  // either place and does not fix their order.
  EXPECT_TRUE(first || second);
}

TEST_F(FreeStationAdjustmentTest, two_tie_points_accept_a_position_only_when_precise_enough) {
  // Two tie points with directions and distances, the scale given: three unknowns and one
  // redundant observation, so that an error spreads over several flagged residuals. The limit is
  // 50 * (0.003 + 0.0001) = 0.155 m.
  struct Case {
    double distanceError;
    int16_t expected;
  };
  const Case cases[] = {{0.1, kSolved}, {1.5, kUnusableTiePoints}};
  for (const Case& c : cases) {
    TieData data = Observe({TargetAt(0.4, 120.0), TargetAt(1.9, 200.0)});
    data.observations[1].distance += c.distanceError;
    for (bool robust : {false, true}) {  // two tie points are never adjusted robustly
      // Each run needs clean state and a fresh station, or the result of the previous mode would
      // enter as a given position.
      ResetSolverState();
      FreeStation station;
      station.scale.value = 1.0;
      ASSERT_EQ(station.Solve(data, 0.003, robust), c.expected) << c.distanceError;
      int flagged = 0;
      for (int i = 0; i < 2; ++i)
        flagged += station.directions[i].outlier + station.distances[i].outlier;
      // With a single redundant observation the error cannot be traced to one measurement, so at
      // least two flags are expected, even in the accepted case.
      EXPECT_GE(flagged, 2) << c.distanceError;
      const double deviation =
          std::hypot(station.easting.standardDeviation, station.northing.standardDeviation);
      // Ties the return code to the limit in both directions. The deviations must stay filled in
      // when the position is refused, unlike after a run that found no provisional station.
      EXPECT_EQ(deviation > 0.155, c.expected == kUnusableTiePoints) << deviation;
    }
  }
}

}  // namespace
}  // namespace survey::StationSolver
