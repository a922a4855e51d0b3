/*
 * Tests the closed-form station solutions by observing synthetic targets from a known station and
 * requiring the solver to return that station. The cases cover two measured points, one distance
 * with an angle, three directions, and the two-tie-point solution that reports codes, orientations
 * and residuals. Where the geometry allows two stations, the results are checked against the
 * observations instead, since either may come first. Other cases use geometry without a solution
 * and expect a failure code. Solver state is process-wide, so the fixture resets it around each
 * test.
 */
#include "survey/solver/ClosedFormSolutions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "SyntheticStation.h"
#include "survey/solver/SolverState.h"

namespace survey::StationSolver {
namespace {

using solver_test::kOrientation;
using solver_test::kStationEasting;
using solver_test::kStationNorthing;
using solver_test::Observe;
using solver_test::Target;
using solver_test::TargetAt;
using solver_test::TieData;

// Taken from the standard library, so the expected angles do not depend on the solver's own circle
// constants.
constexpr double kPiRef = std::numbers::pi;

// Resetting on both sides keeps enumerator positions and sigmas left by one test from reaching the
// next, and leaves default state behind for other suites in the same process.
class ClosedFormSolutionsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSolverState(); }
  void TearDown() override { ResetSolverState(); }
};

// The clockwise angle from the direction to `first` to the direction to `second` as seen from
// (easting, northing), in (-pi, pi].
double AngleAt(double easting, double northing, const Target& first, const Target& second) {
  // Easting is the first argument of atan2, which makes the angles clockwise from north. The
  // difference of two such azimuths is less than a full circle in size, so a single shift brings
  // it into range.
  double angle = std::atan2(second.easting - easting, second.northing - northing) -
                 std::atan2(first.easting - easting, first.northing - northing);
  if (angle > kPiRef) angle -= 2 * kPiRef;
  if (angle <= -kPiRef) angle += 2 * kPiRef;
  return angle;
}

// The direction difference observed, in (-pi, pi].
double ObservedAngle(const TieData& data) {
  // The remainder folds a difference across zero: directions 6.2 and 0.1 give about 0.18 and not
  // -6.1.
  return std::remainder(data.observations[1].direction - data.observations[0].direction,
                        2 * kPiRef);
}

// Both distances are given here, so the station follows from the triangle's sides and the sense of
// the angle. In the last case the triangle collapses to a line with an angle of pi, which must
// still solve. The solver takes northing before easting, the reverse of SolveTwoTiePoints.
TEST_F(ClosedFormSolutionsTest, two_point_station_recovers_the_station) {
  struct Case {
    double azimuth0, distance0, azimuth1, distance1;
  };
  const Case cases[] = {{0.4, 120.0, 2.2, 250.0},
                        {5.9, 50.0, 0.1, 400.0},  // directions either side of zero
                        {3.0, 300.0, 3.5, 80.0},
                        {1.0, 60.0, 1.0 + kPiRef, 70.0}};  // the station between the targets
  for (const Case& c : cases) {
    const TieData data =
        Observe({TargetAt(c.azimuth0, c.distance0), TargetAt(c.azimuth1, c.distance1)});
    double northing = 0.0, easting = 0.0;
    ASSERT_EQ(
        SolveTwoPointStation(data.observations.data(), data.tiePoints.data(), northing, easting),
        1);
    EXPECT_NEAR(easting, kStationEasting, 1e-9) << c.azimuth0 << " " << c.azimuth1;
    EXPECT_NEAR(northing, kStationNorthing, 1e-9) << c.azimuth0 << " " << c.azimuth1;
  }
}

// Equal directions and distances describe one and the same spot, so the measured baseline is zero,
// while the coordinates lie about 112 apart. No scale or rotation can join the two. The outputs
// start at 1.0 and 2.0 to show that a failure leaves them alone.
TEST_F(ClosedFormSolutionsTest, two_point_station_of_one_measured_point_twice_fails) {
  const SolverObservation observations[] = {{0.7, 150.0, U}, {0.7, 150.0, U}};
  const SolverTiePoint points[] = {{1100.0, 2100.0, U, 0}, {1200.0, 2050.0, U, 0}};
  double northing = 1.0, easting = 2.0;
  EXPECT_EQ(SolveTwoPointStation(observations, points, northing, easting), 0);
  EXPECT_EQ(northing, 1.0);
  EXPECT_EQ(easting, 2.0);
}

// The baseline lies opposite the known angle at the station. When it is at least as long as the
// measured distance, only one triangle fits, so the answer is 1 and the second station must come
// back as undefined, not as the initial 0.0.
TEST_F(ClosedFormSolutionsTest, distance_and_angle_with_the_baseline_at_least_the_distance) {
  // Clockwise (case one) and anticlockwise (case two) from the first target to the second, and
  // the targets on either side of the station's line of sight.
  const std::vector<Target> pairs[] = {
      {TargetAt(0.5, 100.0), TargetAt(1.9, 200.0)},
      {TargetAt(1.9, 200.0), TargetAt(0.5, 100.0)},
      {TargetAt(6.0, 150.0), TargetAt(3.5, 140.0)},
      {TargetAt(1.0, 60.0), TargetAt(1.0 + kPiRef, 70.0)},  // the station between them
  };
  for (const std::vector<Target>& targets : pairs) {
    const TieData data = Observe(targets);
    double northing = 0.0, easting = 0.0, secondNorthing = 0.0, secondEasting = 0.0;
    ASSERT_EQ(SolveDistanceAndAngle(data.observations.data(), data.tiePoints.data(), northing,
                                    easting, secondNorthing, secondEasting),
              1);
    EXPECT_NEAR(easting, kStationEasting, 1e-9);
    EXPECT_NEAR(northing, kStationNorthing, 1e-9);
    EXPECT_EQ(secondNorthing, kUndefined);
    EXPECT_EQ(secondEasting, kUndefined);
  }
}

// By the law of sines the angle at the second target has the sine 300 · sin(0.4) / 119.75, about
// 0.976. That fits both 1.35 and 1.79 rad, and each leaves room for a third angle, hence two
// stations. The second pair swaps the sides to cover the opposite sense of rotation.
TEST_F(ClosedFormSolutionsTest, distance_and_angle_gives_two_solutions_for_a_long_distance) {
  // The baseline (about 120 m) is shorter than the 300 m to the first target, the angle at the
  // station 0.4 rad: the ambiguous triangle.
  const std::vector<Target> pairs[] = {
      {TargetAt(0.5, 300.0), TargetAt(0.9, 250.0)},
      {TargetAt(0.9, 300.0), TargetAt(0.5, 250.0)},
  };
  for (const std::vector<Target>& targets : pairs) {
    const TieData data = Observe(targets);
    double northing[2], easting[2];
    ASSERT_EQ(SolveDistanceAndAngle(data.observations.data(), data.tiePoints.data(), northing[0],
                                    easting[0], northing[1], easting[1]),
              2);
    bool stationFound = false;
    for (int i = 0; i < 2; ++i) {
      // Each station must reproduce the measured distance and the observed angle, including its
      // sign, so a mirror image would not pass.
      EXPECT_NEAR(std::hypot(targets[0].easting - easting[i], targets[0].northing - northing[i]),
                  300.0, 1e-9);
      EXPECT_NEAR(AngleAt(easting[i], northing[i], targets[0], targets[1]), ObservedAngle(data),
                  1e-12);
      // The order of the two solutions is not prescribed, so the true station may be either one.
      stationFound |=
          std::hypot(easting[i] - kStationEasting, northing[i] - kStationNorthing) < 1e-9;
    }
    EXPECT_TRUE(stationFound);
    // Guards against the same station being returned twice, which would pass the checks above.
    EXPECT_GT(std::hypot(easting[0] - easting[1], northing[0] - northing[1]), 1.0);
  }
}

TEST_F(ClosedFormSolutionsTest,
       distance_and_angle_has_no_solution_for_a_long_distance_and_obtuse_angle) {
  TieData data = Observe({TargetAt(0.0, 300.0), TargetAt(2.0, 50.0)});
  data.observations[0].distance = 400.0;  // longer than the baseline of about 324 m
  double northing = 0.0, easting = 0.0, secondNorthing = 0.0, secondEasting = 0.0;
  EXPECT_EQ(SolveDistanceAndAngle(data.observations.data(), data.tiePoints.data(), northing,
                                  easting, secondNorthing, secondEasting),
            0);
}

TEST_F(ClosedFormSolutionsTest, distance_and_angle_with_equal_directions_uses_the_second_distance) {
  struct Case {
    double distance0, distance1;
  };
  // The second target behind the first, and in front of it.
  const Case cases[] = {{100.0, 250.0}, {250.0, 100.0}};
  for (const Case& c : cases) {
    TieData data = Observe({TargetAt(0.7, c.distance0), TargetAt(0.7, c.distance1)});
    // Copying the direction makes the difference exactly zero; two separately computed directions
    // could differ by rounding and take the ordinary triangle path.
    data.observations[1].direction = data.observations[0].direction;
    double northing = 0.0, easting = 0.0, secondNorthing = 0.0, secondEasting = 0.0;
    ASSERT_EQ(SolveDistanceAndAngle(data.observations.data(), data.tiePoints.data(), northing,
                                    easting, secondNorthing, secondEasting),
              1);
    EXPECT_NEAR(easting, kStationEasting, 1e-9) << c.distance0;
    EXPECT_NEAR(northing, kStationNorthing, 1e-9) << c.distance0;

    // Equal directions give no angle to work with, so the second distance has to decide. For a
    // first distance of 250 and a baseline of 150, the second target could stand at 100 or at 400.
    // Without that distance the solver must answer 0 in both cases.
    data.observations[1].distance = U;
    EXPECT_EQ(SolveDistanceAndAngle(data.observations.data(), data.tiePoints.data(), northing,
                                    easting, secondNorthing, secondEasting),
              0);
  }
}

// The triples differ in spread and order, and some pass through north, so that differences between
// directions change sign. The third lies within about 1.1 rad, a weaker figure that must still
// meet the same tolerance.
TEST_F(ClosedFormSolutionsTest, cassini_resection_recovers_the_station) {
  const std::vector<Target> triples[] = {
      {TargetAt(0.4, 120.0), TargetAt(2.2, 250.0), TargetAt(4.0, 90.0)},
      {TargetAt(0.1, 400.0), TargetAt(1.0, 50.0), TargetAt(5.5, 200.0)},
      {TargetAt(3.0, 300.0), TargetAt(3.6, 350.0), TargetAt(4.1, 380.0)},
      {TargetAt(6.1, 70.0), TargetAt(0.2, 320.0), TargetAt(2.9, 150.0)},
  };
  for (const std::vector<Target>& targets : triples) {
    TieData data = Observe(targets);
    // Only the directions and positions count.
    for (int i = 0; i < 3; ++i) {
      // Observe supplies these values, so they are removed to show that the solution does not
      // depend on them.
      data.observations[i].distance = U;
      data.tiePoints[i].height = U;
    }
    double northing = 0.0, easting = 0.0;
    ASSERT_EQ(
        SolveCassiniResection(data.observations.data(), data.tiePoints.data(), northing, easting),
        1);
    EXPECT_NEAR(easting, kStationEasting, 1e-9) << targets[0].easting;
    EXPECT_NEAR(northing, kStationNorthing, 1e-9) << targets[0].easting;
  }
}

TEST_F(ClosedFormSolutionsTest, cassini_resection_with_a_quarter_circle_between_directions) {
  // Directions placed so that the third minus the second is exactly the quarter circle.
  const double directions[] = {5.0, 0.0, kQuarterCircle};
  const double distances[] = {200.0, 150.0, 300.0};
  SolverObservation observations[3];
  SolverTiePoint points[3];
  for (int i = 0; i < 3; ++i) {
    // Adding the orientation turns a direction into an azimuth, so the targets are placed to match
    // directions chosen beforehand.
    const Target target = TargetAt(directions[i] + kOrientation, distances[i]);
    observations[i] = {directions[i], U, U};
    points[i] = {target.easting, target.northing, U, 0};
  }
  // Checks the set-up itself: if the difference were off by rounding, the test would pass without
  // reaching the special angle.
  ASSERT_EQ(observations[2].direction - observations[1].direction, kQuarterCircle);
  double northing = 0.0, easting = 0.0;
  ASSERT_EQ(SolveCassiniResection(observations, points, northing, easting), 1);
  // The tolerance is 1e-4 here, against 1e-9 for the ordinary triples.
  EXPECT_NEAR(easting, kStationEasting, 1e-4);
  EXPECT_NEAR(northing, kStationNorthing, 1e-4);
}

// When the station lies on the circle through the three targets, every point on the same arc sees
// them under the same angles. The directions then fit endlessly many stations, and the solver must
// answer 0 instead of picking one.
TEST_F(ClosedFormSolutionsTest, cassini_resection_on_the_danger_circle_fails) {
  const TieData data = Observe(solver_test::TargetsOnDangerCircle());
  double northing = 0.0, easting = 0.0;
  EXPECT_EQ(
      SolveCassiniResection(data.observations.data(), data.tiePoints.data(), northing, easting), 0);
}

// Checks that (easting, northing, orientation) reproduces the observed directions to every
// target and the distance to `measured`.
void ExpectConsistent(const TieData& data, const std::vector<Target>& targets, double easting,
                      double northing, double orientation, int measured) {
  for (size_t i = 0; i < targets.size(); ++i) {
    // The azimuth less the orientation is the direction the solution implies. It may differ from
    // the observed one by a full circle, so the comparison goes through the remainder.
    const double computed =
        std::atan2(targets[i].easting - easting, targets[i].northing - northing) - orientation;
    EXPECT_NEAR(std::remainder(computed - data.observations[i].direction, 2 * kPiRef), 0.0, 1e-11)
        << i;
  }
  // Only the measured distance is compared; the other one was withheld from the solver, and a
  // second station need not reproduce it.
  EXPECT_NEAR(
      std::hypot(targets[measured].easting - easting, targets[measured].northing - northing),
      data.observations[measured].distance, 1e-9);
}

TEST_F(ClosedFormSolutionsTest, two_tie_points_give_one_station) {
  // The distance is measured to the second tie point only, so the pair starts there.
  const std::vector<Target> targets = {TargetAt(0.5, 100.0), TargetAt(1.9, 200.0)};
  TieData data = Observe(targets);
  data.observations[0].distance = U;
  SolverValue easting{U, 0.25}, northing{U, 0.5}, orientation{U, 0.75};
  // The start values are chosen to reveal what is written. The second coordinates begin at 0.0 and
  // must become undefined, while the second orientation begins at 7.0 and must keep it when there
  // is only one station.
  SolverValue secondEasting{0.0, 1.0}, secondNorthing{0.0, 1.0}, secondOrientation{7.0, 1.0};
  SolverResidual directions[2] = {{5.0, 1}, {5.0, 1}}, distances[2] = {{5.0, 1}, {5.0, 1}};
  ASSERT_EQ(SolveTwoTiePoints(data.observations.data(), data.tiePoints.data(), 2, easting, northing,
                              orientation, secondEasting, secondNorthing, secondOrientation,
                              directions, distances),
            kSolved);
  EXPECT_NEAR(easting.value, kStationEasting, 1e-9);
  EXPECT_NEAR(northing.value, kStationNorthing, 1e-9);
  EXPECT_NEAR(orientation.value, kOrientation, 1e-11);
  EXPECT_EQ(secondEasting.value, kUndefined);
  EXPECT_EQ(secondNorthing.value, kUndefined);
  EXPECT_EQ(secondOrientation.value, 7.0);
  // The standard deviations stay as the caller set them.
  EXPECT_EQ(easting.standardDeviation, 0.25);
  EXPECT_EQ(northing.standardDeviation, 0.5);
  EXPECT_EQ(orientation.standardDeviation, 0.75);
  EXPECT_EQ(secondOrientation.standardDeviation, 1.0);
  // Two directions and one distance determine easting, northing and orientation without any
  // redundancy, so the residuals are exactly zero. The fields start at 5.0 and 1, which shows that
  // the solver sets them and clears the outlier flags.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(directions[i].residual, 0.0);
    EXPECT_EQ(directions[i].outlier, 0);
    EXPECT_EQ(distances[i].outlier, 0);
  }
  // The first point has no distance, so its distance residual is undefined and not zero.
  EXPECT_EQ(distances[0].residual, kUndefined);
  EXPECT_EQ(distances[1].residual, 0.0);
}

// Uses the ambiguous triangle from above, but through the function that also derives orientations.
// Both stations must agree with both directions and with the one distance given, each under its
// own orientation.
TEST_F(ClosedFormSolutionsTest, two_tie_points_with_a_long_distance_give_two_stations) {
  const std::vector<Target> targets = {TargetAt(0.5, 300.0), TargetAt(0.9, 250.0)};
  TieData data = Observe(targets);
  data.observations[1].distance = U;
  SolverValue easting{U, 0.0}, northing{U, 0.0}, orientation{U, 0.0};
  SolverValue secondEasting{U, 0.0}, secondNorthing{U, 0.0}, secondOrientation{U, 0.0};
  SolverResidual directions[2], distances[2];
  ASSERT_EQ(SolveTwoTiePoints(data.observations.data(), data.tiePoints.data(), 2, easting, northing,
                              orientation, secondEasting, secondNorthing, secondOrientation,
                              directions, distances),
            kSolvedWithSecondSolution);
  ExpectConsistent(data, targets, easting.value, northing.value, orientation.value, 0);
  ExpectConsistent(data, targets, secondEasting.value, secondNorthing.value,
                   secondOrientation.value, 0);
  // Each orientation is reduced to the half-open range from zero to the full circle, so a negative
  // difference or a full circle itself would fail.
  for (double value : {orientation.value, secondOrientation.value}) {
    EXPECT_GE(value, 0.0);
    EXPECT_LT(value, kFullCircle);
  }
  EXPECT_GT(std::hypot(easting.value - secondEasting.value, northing.value - secondNorthing.value),
            1.0);
  EXPECT_EQ(distances[1].residual, kUndefined);
}

// The two failures have different codes: without a distance no pair can be formed at all, whereas
// the second case has a pair whose triangle does not close, 400 being longer than the baseline of
// about 324.
TEST_F(ClosedFormSolutionsTest, two_tie_points_without_a_usable_pair_or_triangle) {
  struct Case {
    double distance0, distance1;
    int16_t expected;
  };
  const Case cases[] = {
      {U, U, kUnusableTiePoints},       // no tie point with a distance
      {400.0, U, kTooFewObservations},  // longer than the baseline at an obtuse angle
  };
  for (const Case& c : cases) {
    TieData data = Observe({TargetAt(0.0, 300.0), TargetAt(2.0, 50.0)});
    data.observations[0].distance = c.distance0;
    data.observations[1].distance = c.distance1;
    SolverValue values[6] = {};
    SolverResidual directions[2], distances[2];
    EXPECT_EQ(
        SolveTwoTiePoints(data.observations.data(), data.tiePoints.data(), 2, values[0], values[1],
                          values[2], values[3], values[4], values[5], directions, distances),
        c.expected);
  }
}

}  // namespace
}  // namespace survey::StationSolver
