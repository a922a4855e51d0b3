/*
 * Checks the station solver's helper functions against hand-worked values: the undefined marker,
 * the median, azimuth and orientation, the test for coincident points, the counts of usable
 * observations and the default standard deviations. Most of the helpers are plain functions of
 * their arguments, but the standard deviations live in state shared by the whole module, so the
 * fixture resets that state around the tests. Exact comparison is used where the solver's own
 * constants must come through bit for bit, and a tolerance where library trigonometry or pi enters
 * the expected value.
 */
#include "survey/solver/StationSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "survey/solver/SolverState.h"

#include "SyntheticStation.h"

namespace survey::StationSolver {
namespace {

class StationSolverTest : public ::testing::Test {
 protected:
  // Resetting on both sides keeps a deviation set in one test from reaching the next, and starts
  // this fixture from the defaults even if other tests in the same program changed them.
  void SetUp() override { ResetSolverState(); }
  void TearDown() override { ResetSolverState(); }
};

TEST_F(StationSolverTest, angle_constants_are_the_solvers_own_not_two_pi) {
  EXPECT_EQ(kFullCircle, 6.28318530717958);
  // The literal ends one digit early, about 6.5e-15 below 2*pi. That is several steps of a double
  // at this size, so replacing it with the library's pi would change results in the last bits.
  EXPECT_NE(kFullCircle, 2.0 * std::numbers::pi);
  EXPECT_EQ(kQuarterCircle, 1.570796326794895);
  EXPECT_NE(kQuarterCircle, std::numbers::pi / 2.0);
}

TEST_F(StationSolverTest, undefined_means_within_1e_12_of_minus_9999) {
  EXPECT_TRUE(IsUndefined(-9999.0));
  // Doubles near 9999 lie about 1.8e-12 apart, so this sum rounds back to -9999.0 itself, while
  // adding 1e-9 gives a different number.
  EXPECT_TRUE(IsUndefined(-9999.0 + 5e-13));
  EXPECT_FALSE(IsUndefined(-9999.0 + 1e-9));
  EXPECT_FALSE(IsUndefined(0.0));
}

TEST_F(StationSolverTest, median_sorts_the_one_based_elements_in_place) {
  // The 99.0 is a guard in the unused element 0: a zero-based sort would move it and change the
  // median. The count passed is 3, one less than the array's length.
  double odd[] = {99.0, 5.0, 1.0, 3.0};
  EXPECT_EQ(Median(odd, 3), 3.0);
  EXPECT_EQ(odd[0], 99.0);  // element 0 is not part of the array
  EXPECT_EQ(odd[1], 1.0);
  EXPECT_EQ(odd[2], 3.0);
  EXPECT_EQ(odd[3], 5.0);

  double even[] = {99.0, 4.0, 1.0, 3.0, 2.0};
  // With an even count the median is the mean of the two middle elements, here (2.0 + 3.0) / 2.
  EXPECT_EQ(Median(even, 4), 2.5);
  EXPECT_EQ(even[1], 1.0);
  EXPECT_EQ(even[2], 2.0);
  EXPECT_EQ(even[3], 3.0);
  EXPECT_EQ(even[4], 4.0);

  double one[] = {0.0, 7.5};
  EXPECT_EQ(Median(one, 1), 7.5);
}

TEST_F(StationSolverTest, median_of_nothing_is_undefined) {
  double none[] = {1.0};
  // A count of 0 must give the marker value; the 1.0 in element 0 must not be returned.
  EXPECT_EQ(Median(none, 0), kUndefined);
}

TEST_F(StationSolverTest, full_circle_azimuth_wraps_with_the_solvers_full_circle) {
  // Bit for bit: the negative atan2 raised by the constant, not by 2*pi.
  EXPECT_EQ(FullCircleAzimuth(-1.0, 0.0), 6.28318530717958 + std::atan2(-1.0, 0.0));
  // The easting difference comes first, so (1, 0) points east. Results that are not negative must
  // pass through unchanged, without the full circle added.
  EXPECT_EQ(FullCircleAzimuth(1.0, 0.0), std::atan2(1.0, 0.0));
  EXPECT_EQ(FullCircleAzimuth(0.0, -1.0), std::atan2(0.0, -1.0));
  // atan2 gives -3/4 pi here, which the wrap raises to 5/4 pi; the tolerance covers the constant's
  // small distance from 2*pi.
  EXPECT_NEAR(FullCircleAzimuth(-1.0, -1.0), 1.25 * std::numbers::pi, 1e-14);
}

TEST_F(StationSolverTest, full_circle_azimuth_of_a_zero_vector_is_zero) {
  EXPECT_EQ(FullCircleAzimuth(0.0, 0.0), 0.0);
  // Components this small count as zero; a bare atan2 would return 3/4 pi for this pair.
  EXPECT_EQ(FullCircleAzimuth(5e-13, -5e-13), 0.0);
}

TEST_F(StationSolverTest, orientation_of_wraps_into_the_full_circle) {
  struct Case {
    double dE, dN, direction, expected;
  };
  // Azimuths: north 0, east pi/2, south pi, west 3pi/2 (raised by the solver's full circle).
  const Case cases[] = {
      {0.0, 10.0, 0.0, 0.0},
      {10.0, 0.0, 0.5, std::numbers::pi / 2 - 0.5},
      {0.0, -10.0, 4.0, std::numbers::pi - 4.0 + 6.28318530717958},
      {-10.0, 0.0, 0.2, 6.28318530717958 - std::numbers::pi / 2 - 0.2},
      {-10.0, 0.0, 6.0, 6.28318530717958 - std::numbers::pi / 2 - 6.0 + 6.28318530717958},
  };
  // In the third case pi - 4.0 is about -0.858 and is raised to about 5.425. The last case wraps
  // twice, once for the western azimuth and once for the negative difference of azimuth and
  // direction.
  for (const Case& c : cases) {
    const double orientation = OrientationOf(c.dE, c.dN, c.direction);
    EXPECT_NEAR(orientation, c.expected, 1e-14) << c.dE << " " << c.dN << " " << c.direction;
    EXPECT_GE(orientation, 0.0);
    EXPECT_LT(orientation, kFullCircle);
  }
}

TEST_F(StationSolverTest, coincident_points_are_checked_station_first) {
  const SolverTiePoint points[] = {
      {100.0, 200.0, U, 0}, {300.0, 400.0, U, 0}, {100.0, 200.0, U, 0}, {U, U, U, 0}};
  struct Case {
    double easting, northing;
    int16_t n;
    int16_t expected;
  };
  // Points 0 and 2 share a position, so a count of 2 hides the pair and gives 0. The last row
  // shows that a station 1e-9 m beside a tie point is not on it.
  const Case cases[] = {
      {300.0, 400.0, 3, kStationOnTiePoint},  // before the coincident pair 0 and 2
      {300.0, U, 3, kCoincidentTiePoints},    // the station check needs both values
      {U, 400.0, 3, kCoincidentTiePoints},   {U, U, 3, kCoincidentTiePoints}, {500.0, 600.0, 2, 0},
      {300.0 + 1e-9, 400.0, 2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckCoincidentPoints(points, c.easting, c.northing, c.n), c.expected)
        << c.easting << " " << c.northing << " " << c.n;
  }
}

TEST_F(StationSolverTest, tie_points_without_position_never_coincide) {
  // Equal marker values must not pass for equal positions: points 0 and 1 agree in both fields, as
  // do points 2 and 3 and the undefined station.
  const SolverTiePoint points[] = {{U, 200.0, U, 0}, {U, 200.0, U, 0}, {U, U, U, 0}, {U, U, U, 0}};
  EXPECT_EQ(CheckCoincidentPoints(points, U, U, 4), 0);
}

TEST_F(StationSolverTest, tie_observations_count_only_points_with_a_position) {
  const SolverObservation observations[] = {
      {0.1, 50.0, U}, {0.2, U, U}, {U, 80.0, U}, {0.4, 900.0, U}, {0.5, 60.0, U}};
  const SolverTiePoint points[] = {{1.0, 2.0, U, 0},
                                   {3.0, 4.0, U, 0},
                                   {5.0, 6.0, U, 0},
                                   {U, 8.0, U, 0},  // no Easting: its 900 m do not count
                                   {9.0, 10.0, U, 0}};
  // Points 0, 1 and 4 supply directions, points 0, 2 and 4 distances, and points 0 and 4 both. The
  // longest usable distance is then 80.0 from point 2.
  const TieObservationCounts counts = CountTieObservations(observations, points, 5);
  EXPECT_EQ(counts.directions, 3);
  EXPECT_EQ(counts.distances, 3);
  EXPECT_EQ(counts.both, 2);
  EXPECT_EQ(counts.longestDistance, 80.0);
}

TEST_F(StationSolverTest, no_distance_gives_a_longest_distance_of_zero) {
  const SolverObservation observations[] = {{0.1, U, U}};
  const SolverTiePoint points[] = {{1.0, 2.0, U, 0}};
  // The result is a plain 0.0 and not the undefined marker, so a caller can compare it without a
  // check.
  EXPECT_EQ(CountTieObservations(observations, points, 1).longestDistance, 0.0);
}

TEST_F(StationSolverTest, standard_deviations_start_at_their_defaults_and_keep_what_is_set) {
  EXPECT_EQ(GetDistanceSigma(), 0.005);
  EXPECT_EQ(GetHeightDifferenceSigma(), 0.008);
  EXPECT_EQ(State().directionSigma, 7.9e-05);

  SetDistanceSigma(0.003);
  SetHeightDifferenceSigma(0.02);
  SetDirectionSigma(1e-4);
  // Later calls of the module leave them alone.
  const SolverTiePoint points[] = {{1.0, 2.0, U, 0}};
  const SolverObservation observations[] = {{0.1, 5.0, U}};
  CheckCoincidentPoints(points, U, U, 1);
  CountTieObservations(observations, points, 1);
  EXPECT_EQ(GetDistanceSigma(), 0.003);
  EXPECT_EQ(GetHeightDifferenceSigma(), 0.02);
  EXPECT_EQ(State().directionSigma, 1e-4);

  // The reset must bring the defaults back after they were changed, which the fixture relies on.
  ResetSolverState();
  EXPECT_EQ(GetDistanceSigma(), 0.005);
  EXPECT_EQ(GetHeightDifferenceSigma(), 0.008);
}

}  // namespace
}  // namespace survey::StationSolver
