/*
 * Checks the enumerators that hand out pairs and triples of tie points, and the generator that
 * turns them into candidate stations. Each call returns the next item and keeps its place for the
 * following one until a restart flag is set, so the tests collect whole sequences in a loop and
 * compare contents and order. The last test builds its expected candidates directly from the
 * closed-form solvers and requires the generator to give the same ones, grouped by kind. The
 * fixture resets the shared solver state around each test.
 */
#include "survey/solver/ProvisionalStations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "SyntheticStation.h"
#include "survey/solver/ClosedFormSolutions.h"
#include "survey/solver/SolverState.h"

namespace survey::StationSolver {
namespace {

using solver_test::FiveTargets;
using solver_test::Observe;
using solver_test::TieData;

class ProvisionalStationsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSolverState(); }
  void TearDown() override { ResetSolverState(); }
};

// Five targets around the station; each direction carries its own small error, so that every
// pair and triple gives a station of its own.
TieData FiveTargetsWithDirectionErrors() {
  TieData data = Observe(FiveTargets());
  for (size_t i = 0; i < data.observations.size(); ++i)
    data.observations[i].direction += 1e-4 * static_cast<double>(i + 1);
  return data;
}

// The tie point index whose position `point` holds.
int IndexOf(const TieData& data, const SolverTiePoint& point) {
  for (size_t i = 0; i < data.tiePoints.size(); ++i) {
    // Exact comparison works because the enumerators hand out the coordinates unaltered. Should
    // two tie points share a position, the lower index is returned.
    if (data.tiePoints[i].easting == point.easting && data.tiePoints[i].northing == point.northing)
      return static_cast<int>(i);
  }
  return -1;
}

// Collects the index pairs in the order they are handed out. The restart flag is set for the first
// call only; left set, it would begin the enumeration again each time.
std::vector<std::pair<int, int>> AllPairs(const TieData& data, int16_t requiredDistances) {
  std::vector<std::pair<int, int>> pairs;
  SolverObservation observations[2];
  SolverTiePoint points[2];
  bool restart = true;
  for (;;) {
    const int16_t result = NextPointPair(data.observations.data(), data.tiePoints.data(),
                                         static_cast<int16_t>(data.tiePoints.size()), observations,
                                         points, requiredDistances, restart);
    restart = false;
    if (result == 0) break;
    // Zero ends the enumeration and one delivers a pair. Any other result is passed over and the
    // loop goes on, so such a call does not cut the list short.
    if (result == 1) {
      pairs.emplace_back(IndexOf(data, points[0]), IndexOf(data, points[1]));
      // Compares the directions too, since a pair is useful only if each observation belongs to
      // the point beside it.
      EXPECT_EQ(observations[0].direction, data.observations[pairs.back().first].direction);
      EXPECT_EQ(observations[1].direction, data.observations[pairs.back().second].direction);
    }
  }
  return pairs;
}

TEST_F(ProvisionalStationsTest, two_distance_pairs_end_at_the_first_point_without_distance) {
  TieData data = FiveTargetsWithDirectionErrors();
  data.tiePoints.pop_back();
  data.observations.pop_back();
  data.observations[3].distance = U;
  // Pair (1, 2) is absent although both points have a distance: meeting point 3 while point 0 is
  // still first ends the whole enumeration, not just the run for point 0.
  const std::vector<std::pair<int, int>> expected = {{0, 1}, {0, 2}};
  EXPECT_EQ(AllPairs(data, 2), expected);
}

TEST_F(ProvisionalStationsTest, two_distance_pairs_are_unordered) {
  TieData data = FiveTargetsWithDirectionErrors();
  data.tiePoints.resize(3);
  data.observations.resize(3);
  // With distances at all three points the run goes on to (1, 2), and no pair comes back in
  // reverse.
  const std::vector<std::pair<int, int>> expected = {{0, 1}, {0, 2}, {1, 2}};
  EXPECT_EQ(AllPairs(data, 2), expected);
}

// Here order within a pair matters, because the distance is taken from the first element. (0, 2)
// and (2, 0) are therefore separate constructions, and a direction-only entry can stand only in
// second place.
TEST_F(ProvisionalStationsTest, one_distance_pairs_run_from_every_full_entry_to_every_other) {
  TieData data = FiveTargetsWithDirectionErrors();
  data.observations[1].distance = U;   // direction only
  data.observations[3].direction = U;  // distance only: in no pair
  data.tiePoints[4].easting = U;       // no position: in no pair
  // Full entries 0 and 2, then the direction-only entry 1.
  const std::vector<std::pair<int, int>> expected = {{0, 2}, {0, 1}, {2, 0}, {2, 1}};
  EXPECT_EQ(AllPairs(data, 1), expected);
}

TEST_F(ProvisionalStationsTest, pairs_need_enough_full_entries_and_two_points) {
  TieData data = FiveTargetsWithDirectionErrors();
  for (SolverObservation& observation : data.observations) observation.distance = U;
  // Leaves exactly one full entry, too few for a pair with two distances. With one distance
  // required, point 2 combines with each of the four others, hence four pairs.
  data.observations[2].distance = 80.0;
  EXPECT_TRUE(AllPairs(data, 2).empty());
  EXPECT_EQ(AllPairs(data, 1).size(), 4u);
  // A single tie point makes no pair.
  data.tiePoints.resize(1);
  data.observations.resize(1);
  data.observations[0].distance = 80.0;
  EXPECT_TRUE(AllPairs(data, 1).empty());
}

TEST_F(ProvisionalStationsTest, triples_come_in_odometer_order) {
  const TieData data = FiveTargetsWithDirectionErrors();
  std::vector<std::vector<int>> triples;
  SolverObservation observations[3];
  SolverTiePoint points[3];
  bool restart = true;
  // The first 5 is the number of tie points, the later one the number of them usable for a triple;
  // the caller has to supply both.
  while (NextPointTriple(data.observations.data(), data.tiePoints.data(), 5, observations, points,
                         5, restart) == 1) {
    // Without this the loop would receive the first triple forever.
    restart = false;
    triples.push_back(
        {IndexOf(data, points[0]), IndexOf(data, points[1]), IndexOf(data, points[2])});
    EXPECT_EQ(observations[2].direction, data.observations[triples.back()[2]].direction);
  }
  // Three out of five gives ten triples, each with rising indices and the last index running
  // fastest.
  const std::vector<std::vector<int>> expected = {{0, 1, 2}, {0, 1, 3}, {0, 1, 4}, {0, 2, 3},
                                                  {0, 2, 4}, {0, 3, 4}, {1, 2, 3}, {1, 2, 4},
                                                  {1, 3, 4}, {2, 3, 4}};
  EXPECT_EQ(triples, expected);
  // Exhausted, it stays so.
  EXPECT_EQ(NextPointTriple(data.observations.data(), data.tiePoints.data(), 5, observations,
                            points, 5, false),
            0);
}

TEST_F(ProvisionalStationsTest, triples_need_three_points_with_a_direction) {
  // Points 0 and 2 lose their direction and point 1 its position, so only 3 and 4 are usable. That
  // is the 2 passed below.
  TieData data = FiveTargetsWithDirectionErrors();
  data.observations[0].direction = U;
  data.tiePoints[1].northing = U;
  data.observations[2].direction = U;
  SolverObservation observations[3];
  SolverTiePoint points[3];
  EXPECT_EQ(NextPointTriple(data.observations.data(), data.tiePoints.data(), 5, observations,
                            points, 2, true),
            0);
}

struct Candidate {
  double easting, northing, orientation;
};

// The orientation that the first element's observed direction gives at a candidate station.
double OrientationAt(const SolverObservation& observation, const SolverTiePoint& point,
                     double easting, double northing) {
  // Azimuth from north, hence easting difference first in atan2, minus the observed direction.
  // Since atan2 yields at most pi, a direction that is not negative calls for lifting the
  // difference, not lowering it.
  double value =
      std::atan2(point.easting - easting, point.northing - northing) - observation.direction;
  while (value < 0.0) value += kFullCircle;
  return value;
}

TEST_F(ProvisionalStationsTest, provisional_stations_come_by_kind_in_order) {
  // Tie points 0 and 1 with distances, 2 and 3 with directions only. The station lies 120 and
  // 300 m from the full ones; ordered pairs whose first distance exceeds the baseline have two
  // solutions and give no candidate.
  TieData data = FiveTargetsWithDirectionErrors();
  data.tiePoints.resize(4);
  data.observations.resize(4);
  data.observations[2].distance = U;
  data.observations[3].distance = U;
  const SolverObservation* o = data.observations.data();
  const SolverTiePoint* t = data.tiePoints.data();

  std::vector<Candidate> expected;
  // Solves one pair directly and appends its candidate. The solvers return northing before
  // easting, while Candidate stores easting first.
  auto addPair = [&](int first, int second, bool twoDistances) {
    const SolverObservation observations[] = {o[first], o[second]};
    const SolverTiePoint points[] = {t[first], t[second]};
    double northing = 0.0, easting = 0.0, n2 = 0.0, e2 = 0.0;
    const int16_t solved =
        twoDistances ? SolveTwoPointStation(observations, points, northing, easting)
                     : SolveDistanceAndAngle(observations, points, northing, easting, n2, e2);
    // A failed assertion leaves only the lambda, not the test; the missing candidate then shows up
    // in the size comparison below.
    ASSERT_EQ(solved, 1) << first << " " << second;
    expected.push_back({easting, northing, OrientationAt(o[first], t[first], easting, northing)});
  };
  addPair(0, 1, true);
  for (int first : {0, 1}) {
    // Plain index order matches the enumerator, which takes full entries before direction-only
    // ones, because the full entries are 0 and 1 here.
    for (int second = 0; second < 4; ++second) {
      if (second == first) continue;
      const double length =
          std::hypot(t[second].easting - t[first].easting, t[second].northing - t[first].northing);
      // The angle at the station lies opposite the baseline. If the baseline is at least as long
      // as the first distance, the triangle has one solution; from point 1, 300 m away, it must
      // thus reach 300 m.
      if (length >= o[first].distance) addPair(first, second, false);
    }
  }
  const size_t pairCandidates = expected.size();
  ASSERT_GE(pairCandidates, 4u);
  // The upper bound is one pair with two distances plus two times three ordered pairs, seven in
  // all. Staying below it proves that at least one ambiguous pair was left out.
  ASSERT_LT(pairCandidates, 7u);  // some ordered pairs are ambiguous
  const int triples[4][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};
  for (const auto& triple : triples) {
    const SolverObservation observations[] = {o[triple[0]], o[triple[1]], o[triple[2]]};
    const SolverTiePoint points[] = {t[triple[0]], t[triple[1]], t[triple[2]]};
    double northing = 0.0, easting = 0.0;
    ASSERT_EQ(SolveCassiniResection(observations, points, northing, easting), 1);
    expected.push_back(
        {easting, northing, OrientationAt(o[triple[0]], t[triple[0]], easting, northing)});
  }

  // One flag for each kind of construction. The generator clears them itself, so the loop below
  // does not touch them.
  CandidateRestarts restarts{true, true, true};
  std::vector<Candidate> candidates;
  double easting = 0.0, northing = 0.0, orientation = 0.0;
  // The 4 and 2 after the orientation count the points with a direction and those with a distance.
  // Ambiguous pairs must be skipped inside the call, as any result other than 1 would end this
  // loop early.
  while (NextProvisionalStation(o, t, 4, easting, northing, orientation, 4, 2, restarts) == 1)
    candidates.push_back({easting, northing, orientation});
  EXPECT_FALSE(restarts.twoDistances);
  EXPECT_FALSE(restarts.oneDistance);
  EXPECT_FALSE(restarts.threeDirections);
  ASSERT_EQ(candidates.size(), expected.size());
  for (size_t i = 0; i < candidates.size(); ++i) {
    EXPECT_NEAR(candidates[i].easting, expected[i].easting, 1e-9) << i;
    EXPECT_NEAR(candidates[i].northing, expected[i].northing, 1e-9) << i;
    EXPECT_NEAR(candidates[i].orientation, expected[i].orientation, 1e-12) << i;
    // Every candidate lies near the true station.
    EXPECT_NEAR(candidates[i].easting, solver_test::kStationEasting, 0.5) << i;
  }
  EXPECT_EQ(NextProvisionalStation(o, t, 4, easting, northing, orientation, 4, 2, restarts), 0);

  // A restart gives the first candidate again.
  restarts = {true, true, true};
  ASSERT_EQ(NextProvisionalStation(o, t, 4, easting, northing, orientation, 4, 2, restarts), 1);
  EXPECT_NEAR(easting, expected[0].easting, 1e-9);
}

}  // namespace
}  // namespace survey::StationSolver
