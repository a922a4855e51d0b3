// Cofactors, redundancy numbers, tests, relative ellipses and the statistics lists the engine
// writes, against a dense inverse, printed tables and hand computations.
#include "QualityReport.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>
#include <Eigen/Dense>

#include "Distributions.h"
#include "ProvisionalCoordinates.h"
#include "adjustengine/Move3.h"
#include "adjustengine/Testing.h"
#include "adjustengine/testing/TestNetwork.h"
#include "win/testing/ScopedTempDir.h"

namespace adjustengine::testing {
namespace {

using Hold = TestNetwork::Hold;

// Resets the engine around each test and builds the small network that several of them share.
// TearDown also runs when an ASSERT ends a test early, so the next test does not inherit its
// state.
class QualityReportTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  // Five points at (47°, 8°), A and B held, all seen from A, B and C in full with σ 1.5e-5 rad,
  // 1 mm and 2e-5 rad.
  TestNetwork Five(int dimension, Hold hold = Hold::PositionAndHeight) {
    TestNetwork n(dimension, directory_.Path());
    int a = n.AddPoint("A", 47 * kDegree, 8 * kDegree, 400, hold);
    n.AddPlanePoint("B", a, 150, 20, hold);
    n.AddPlanePoint("C", a, 60, 110, Hold::None);
    n.AddPlanePoint("D", a, 90, -80, Hold::None);
    n.AddPlanePoint("E", a, 170, -60, Hold::None);
    // The order fixes the record numbers the tests use, counted from 1: record 2 is A to C and
    // record 6 is B to C.
    for (auto [from, to] : std::vector<std::pair<int, int>>{
             {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 1}, {2, 3}, {2, 4}, {2, 5}, {3, 4}, {3, 5}}) {
      _OBSERVATION& o = n.Observe(from, to, {0, 1, 2}, 1.5, 1.7);
      o.Set(_OBSERVATION::PolarSigma3, 1.5e-5);
      o.Set(_OBSERVATION::PolarSigma7, 0.001);
      o.Set(_OBSERVATION::PolarSigma5, 2e-5);
    }
    return n;
  }

  std::string Errors(const TestNetwork& n) const { return n.WorkFile("AdjErr.txt"); }

  // As a member it outlives the networks that the tests build on its path.
  win::testing::ScopedTempDir directory_;
};

// Two-sided tests at level α take the normal quantile at 1 − α/2, so 0.001 gives 3.29. The
// tolerance 0.005 is half a unit of the tables' last printed digit.
TEST(Distributions, critical_values_match_printed_tables) {
  EXPECT_NEAR(NormalQuantile(1 - 0.001 / 2), 3.29, 0.005);
  EXPECT_NEAR(NormalQuantile(1 - 0.0005 / 2), 3.48, 0.005);
  EXPECT_NEAR(NormalQuantile(0.975), 1.959964, 1e-6);
  EXPECT_NEAR(NormalQuantile(0.01), -2.326348, 1e-6);
  EXPECT_NEAR(ChiSquareQuantile(0.95, 10) / 10, 1.83, 0.005);
  EXPECT_NEAR(ChiSquareQuantile(0.95, 10), 18.307038, 1e-5);
  EXPECT_NEAR(ChiSquareQuantile(0.999, 2), 13.815511, 1e-5);  // −2 ln 0.001
  // With one degree of freedom chi-square is the square of a normal variable, which ties the two
  // quantile functions to each other without a table.
  EXPECT_NEAR(ChiSquareQuantile(0.993, 1), std::pow(NormalQuantile(1 - 0.007 / 2), 2), 1e-8);
}

// The cofactors written for the determined points against a dense inverse of the same normal
// matrix (the engine's own run on the same records, inverted densely here).
TEST_F(QualityReportTest, cofactors_match_a_dense_inverse_on_a_50_point_network) {
  TestNetwork n = TestNetwork::Band(50, directory_.Path());
  // Copied before the run, which writes its results into the same records.
  auto records = n.observations;
  ASSERT_EQ(n.Run(), 0) << Errors(n);

  EngineSettings settings = ReadEngineFiles(n.settings);
  ReadEngineSettings(n.settings, settings);
  // The run has replaced the coordinates in n with adjusted ones. A second, identical network
  // supplies the stations as they were before it.
  TestNetwork fresh = TestNetwork::Band(50, directory_.Path());
  Network network(settings, ReadStations(fresh.stations.data(), 50),
                  ReadObservations(records.data(), int32_t(records.size() - 2), 50));
  Datum datum(network);
  std::vector<std::string> log;
  NetworkAdjustment adjustment(network, datum, ComputeProvisionalCoordinates(network, datum, log));
  adjustment.Run();
  Eigen::MatrixXd normal(adjustment.NormalMatrix());
  // The view reads the lower triangle alone and mirrors it, so the inverse does not depend on what
  // the upper one holds.
  Eigen::MatrixXd inverse = normal.selfadjointView<Eigen::Lower>().toDenseMatrix().inverse();

  const Field<double> fields[3][3] = {{_STATION::Qxx, _STATION::Qxy, _STATION::Qxz},
                                      {_STATION::Qxy, _STATION::Qyy, _STATION::Qyz},
                                      {_STATION::Qxz, _STATION::Qyz, _STATION::Qzz}};
  int compared = 0;
  for (int p = 0; p < 50; ++p) {
    const auto& index = adjustment.UnknownIndexes().point[p];
    // A negative index marks a coordinate that is not an unknown; such a point has no rows in the
    // inverse to compare with.
    if (index[0] < 0) continue;
    for (int a = 0; a < 3; ++a) {
      for (int b = 0; b < 3; ++b) {
        double dense = inverse(index[a], index[b]);
        // The tolerance is relative to √(Qaa·Qbb), not to the element itself, since a covariance
        // may be close to zero.
        double scale = std::sqrt(inverse(index[a], index[a]) * inverse(index[b], index[b]));
        EXPECT_NEAR(n.stations[p].Get(fields[a][b]), dense, 1e-9 * scale) << p << a << b;
        ++compared;
      }
    }
    EXPECT_EQ(n.stations[p].Get(_STATION::M0), n.statistics.Get(_STATISTICS::SigmaZero));
  }
  // 46 of the 50 points are determined, with nine elements each. The count keeps the loop from
  // passing by skipping points.
  EXPECT_EQ(compared, 46 * 9);
  // The blank after the name keeps P20 and the like from matching.
  EXPECT_NE(n.WorkFile("AdjVar.txt").find("P2 "), std::string::npos);
}

TEST_F(QualityReportTest, redundancy_numbers_sum_to_the_redundancy) {
  TestNetwork n = TestNetwork::Band(50, directory_.Path());
  ASSERT_EQ(n.Run(), 0) << Errors(n);
  int components = n.statistics.Get(_STATISTICS::ObservedComponents);
  int redundancy = components - n.statistics.Get(_STATISTICS::Unknowns);
  double sum = 0;
  for (std::size_t k = 1; k + 1 < n.observations.size(); ++k) {
    // Redundancy numbers are stored as whole hundredths: 37 stands for 0.37.
    for (int c = 0; c < 3; ++c) sum += n.observations[k].Get(_OBSERVATION::Redundancy[c]) / 100.0;
  }
  // Rounding to hundredths costs up to 0.005 per component, and the tolerance allows for that in
  // all of them together.
  EXPECT_NEAR(sum, redundancy, 0.005 * components);
  EXPECT_DOUBLE_EQ(n.statistics.Get(_STATISTICS::MeanRedundancy), double(redundancy) / components);
  EXPECT_NEAR(n.statistics.Get(_STATISTICS::CriticalW), 3.48, 0.005);  // at the default 0.0005
  // The variance factor is tested at level 0.007 against chi-square divided by the redundancy, the
  // same form as 18.307 / 10 = 1.83 in the tables test.
  EXPECT_NEAR(n.statistics.Get(_STATISTICS::CriticalVarianceFactor),
              ChiSquareQuantile(1 - 0.007, redundancy) / redundancy, 1e-12);
}

// Redundancy 1: every tested |w| is √(vᵀPv). A point fixed by one direction and one distance
// has redundancy 0 there and is not tested.
TEST_F(QualityReportTest, at_redundancy_one_every_w_is_the_root_of_vtpv) {
  TestNetwork n(2, directory_.Path());
  int a = n.AddPoint("A", 47 * kDegree, 8 * kDegree, 400, Hold::Position);
  int b = n.AddPlanePoint("B", a, 150, 20, Hold::Position);
  int c = n.AddPlanePoint("C", a, 60, 110, Hold::None);
  int d = n.AddPlanePoint("D", a, -40, 70, Hold::None);
  n.Observe(a, b, {0});
  n.Observe(a, c, {0, 1});
  n.Observe(a, d, {0, 1});
  n.Observe(b, a, {0});
  n.Observe(b, c, {0});
  // Two small errors make the observations disagree. With exact values vᵀPv would be near zero and
  // there would be no w to compare.
  _OBSERVATION& ac = n.Record(2);
  ac.Set(_OBSERVATION::SlopeDistance, ac.Get(_OBSERVATION::SlopeDistance) + 0.004);
  _OBSERVATION& bc = n.Record(5);
  bc.Set(_OBSERVATION::HzAngle, bc.Get(_OBSERVATION::HzAngle) - 3e-5);
  ASSERT_EQ(n.Run(), 0) << Errors(n);
  // Seven components (1 + 2 + 2 + 1 + 1) less six unknowns: the coordinates of C and D and the
  // orientations of A and B.
  ASSERT_EQ(
      n.statistics.Get(_STATISTICS::ObservedComponents) - n.statistics.Get(_STATISTICS::Unknowns),
      1);
  double root = std::sqrt(n.statistics.Get(_STATISTICS::WeightedSquareSum));
  ASSERT_GT(root, 0.1);
  int tested = 0;
  for (int k = 1; k <= 5; ++k) {
    for (int c2 = 0; c2 < 2; ++c2) {
      float w = n.observations[k].Get(_OBSERVATION::WTest[c2]);
      // Zero stands for not tested. It covers the distances that records 1, 4 and 5 lack as well
      // as D's two components.
      if (w == 0) continue;
      // w is stored as a float, so the agreement is relative and no closer than 1e-5.
      EXPECT_NEAR(std::abs(w), root, 1e-5 * root) << k << c2;
      ++tested;
    }
  }
  // Without D's two components five can be tested; the count keeps the loop from passing with
  // nothing compared.
  EXPECT_GE(tested, 4);
  // Record 3 (A to D) alone determines D.
  for (int c2 = 0; c2 < 2; ++c2) {
    EXPECT_EQ(n.observations[3].Get(_OBSERVATION::Redundancy[c2]), 0u);
    EXPECT_EQ(n.observations[3].Get(_OBSERVATION::WTest[c2]), 0.0f);
  }
  EXPECT_DOUBLE_EQ(n.statistics.Get(_STATISTICS::MeanRedundancy), 1.0 / 7);
}

TEST_F(QualityReportTest, an_error_in_one_distance_is_found_and_estimated) {
  for (bool withError : {false, true}) {
    SCOPED_TRACE(withError);
    TestNetwork n = Five(3);
    _OBSERVATION& bc = n.Record(6);  // B to C
    // 0.10 m is a hundred times the distance's σ of 1 mm.
    if (withError) bc.Set(_OBSERVATION::SlopeDistance, bc.Get(_OBSERVATION::SlopeDistance) + 0.10);
    ASSERT_EQ(n.Run(), 0) << Errors(n);
    double critical = n.statistics.Get(_STATISTICS::CriticalW);
    _STATISTICS::Entry first = n.statistics.GetEntry(_STATISTICS::List::Observation, 0);
    if (!withError) {
      // An entry of zeros in first place means that the list is empty.
      EXPECT_EQ(first, _STATISTICS::Entry{});
      EXPECT_EQ(n.statistics.Get(_STATISTICS::RejectedDirections), 0);
      EXPECT_EQ(n.statistics.Get(_STATISTICS::RejectedDistances), 0);
      EXPECT_EQ(n.statistics.Get(_STATISTICS::RejectedZenithAngles), 0);
      EXPECT_LT(n.statistics.Get(_STATISTICS::LargestW), 0.01);
      continue;
    }
    float w = n.observations[6].Get(_OBSERVATION::WTest[1]);
    // The record keeps w as a float and the statistics as a double, so the larger type is narrowed
    // before the exact comparison.
    EXPECT_EQ(std::abs(w), float(n.statistics.Get(_STATISTICS::LargestW)));
    EXPECT_GT(std::abs(w), critical);
    EXPECT_EQ(first.number, 6u);
    // Kinds count from 1 and the components of a record from 0: the distance is kind 2 here and
    // WTest[1] above.
    EXPECT_EQ(first.kind, 2);
    EXPECT_FLOAT_EQ(float(first.values[0]), w);
    // The three values are w with its sign, |w| over the critical value, and the estimated error
    // in metres.
    EXPECT_NEAR(first.values[1], std::abs(first.values[0]) / critical, 1e-12);
    EXPECT_NEAR(first.values[2], 0.10, 0.01);
    EXPECT_GE(n.statistics.Get(_STATISTICS::RejectedDistances), 1);
    // A joint test of three components, divided by three, cannot fall below w²/3 for any one of
    // them, and |w| is already above the critical value.
    EXPECT_GT(n.observations[6].Get(_OBSERVATION::TTest), critical * critical / 3);
    EXPECT_NE(n.WorkFile("AdjLog.txt").find("Rejected observation 6 (distance)"),
              std::string::npos);
    // The list ends with a zero entry inside its ten places.
    int entries = 0;
    // The bound is checked first, so an eleventh entry is not asked for.
    while (entries < 10 &&
           n.statistics.GetEntry(_STATISTICS::List::Observation, entries).number != 0) {
      ++entries;
    }
    EXPECT_LT(entries, 10);
  }
}

// A held point observed with covariance: σ 0.005 m in each component.
void ObserveHeld(_STATION& station) {
  station.Set(_STATION::M0, 1.0);
  station.Set(_STATION::Qxx, 2.5e-5);
  station.Set(_STATION::Qyy, 2.5e-5);
  station.Set(_STATION::Qzz, 2.5e-5);
}

TEST_F(QualityReportTest, a_held_point_moved_beyond_its_covariance_is_rejected) {
  for (bool moved : {false, true}) {
    SCOPED_TRACE(moved);
    TestNetwork n = Five(3);
    ObserveHeld(n.stations[0]);
    if (moved) {  // 0.05 m east, along the line to B, which the distance A–B controls
      // East metres become longitude through the radius of the parallel, about 4357 km here: 0.05
      // m is 1.15e-8 rad. The records were made before this move, so they contradict the new
      // position by ten times its σ.
      n.stations[0].Set(_STATION::Longitude, n.stations[0].Get(_STATION::Longitude) +
                                                 0.05 / (6388838.0 * std::cos(47 * kDegree)));
    }
    ASSERT_EQ(n.Run(), 0) << Errors(n);
    _STATISTICS::Entry entry = n.statistics.GetEntry(_STATISTICS::List::LongPoint, 0);
    if (!moved) {
      EXPECT_EQ(entry, _STATISTICS::Entry{});
      // The unmoved point must stay off the short list too, since the observations agree with it.
      EXPECT_EQ(n.statistics.GetEntry(_STATISTICS::List::ShortPoint, 0), _STATISTICS::Entry{});
      continue;
    }
    EXPECT_EQ(entry.number, 1u);
    EXPECT_EQ(entry.kind, 3);  // position and height tested together
    EXPECT_GT(entry.values[1], 1.0);
    // The Easting alone, as its short entry tests it, is estimated at the move.
    _STATISTICS::Entry easting = n.statistics.GetEntry(_STATISTICS::List::ShortPoint, 0);
    EXPECT_EQ(easting.kind, 1);
    EXPECT_NEAR(easting.values[2], 0.05, 0.01);
    // Rejection is only reported: the point keeps its status as control.
    EXPECT_EQ(n.stations[0].Get(_STATION::Status), _STATION::kControl);
  }
}

TEST_F(QualityReportTest, a_held_height_moved_beyond_its_covariance_gets_a_short_entry) {
  for (bool moved : {false, true}) {
    SCOPED_TRACE(moved);
    TestNetwork n = Five(3);
    // Replaces the hold on B's position and height, so only its height stays held and its position
    // becomes unknown.
    n.stations[1].Set(_STATION::HeldComponents, _STATION::kHoldHeight);
    ObserveHeld(n.stations[1]);
    if (moved) n.stations[1].Set(_STATION::Height, n.stations[1].Get(_STATION::Height) + 0.05);
    ASSERT_EQ(n.Run(), 0) << Errors(n);
    _STATISTICS::Entry entry = n.statistics.GetEntry(_STATISTICS::List::ShortPoint, 0);
    // Holds in both runs: with a single held component there is nothing to test together, so a
    // long entry would be wrong.
    EXPECT_EQ(n.statistics.GetEntry(_STATISTICS::List::LongPoint, 0), _STATISTICS::Entry{});
    if (!moved) {
      EXPECT_EQ(entry, _STATISTICS::Entry{});
      continue;
    }
    EXPECT_EQ(entry.number, 2u);
    // Among the short entries kind 1 is the Easting, as in the test above, and kind 2 the height.
    EXPECT_EQ(entry.kind, 2);
    EXPECT_GT(entry.values[1], 1.0);
    EXPECT_NEAR(entry.values[2], 0.05, 0.01);
  }
}

// From a fixed point the relative ellipse is the target's own standard ellipse.
TEST_F(QualityReportTest, relative_ellipse_from_a_fixed_point_is_the_targets_own) {
  TestNetwork n = Five(3);
  _OBSERVATION& bc = n.Record(6);  // some residuals, so that M0 is not 1
  bc.Set(_OBSERVATION::SlopeDistance, bc.Get(_OBSERVATION::SlopeDistance) + 0.003);
  ASSERT_EQ(n.Run(), 0) << Errors(n);
  const _STATION& c = n.stations[2];
  double m0 = c.Get(_STATION::M0);
  // With M0 = 1 a missing factor in the ellipse would go unnoticed.
  ASSERT_NE(m0, 1.0);
  double qxx = c.Get(_STATION::Qxx), qxy = c.Get(_STATION::Qxy), qyy = c.Get(_STATION::Qyy);
  // By hand: the eigenvalues of [[qxx, qxy], [qxy, qyy]] and the major axis' direction.
  double trace = qxx + qyy, det = qxx * qyy - qxy * qxy;
  // The eigenvalues are the squared semi-axes before scaling by M0; the larger, l1, belongs to the
  // major axis.
  double l1 = trace / 2 + std::sqrt(trace * trace / 4 - det);
  double l2 = trace / 2 - std::sqrt(trace * trace / 4 - det);
  Eigen::Vector2d major(qxy, l1 - qxx);  // (east, north)
  // Taking east before north in atan2 gives an angle clockwise from north. An axis has no sense of
  // direction, so it is brought into [0, π): −0.5 becomes 2.64.
  double azimuth = std::atan2(major.x(), major.y());
  if (azimuth < 0) azimuth += std::numbers::pi;
  if (azimuth >= std::numbers::pi) azimuth -= std::numbers::pi;
  // A is fixed and adds no cofactors of its own, so the difference between the two points has
  // those of C.
  const _OBSERVATION& ac = n.observations[2];  // A (fixed) to C
  EXPECT_NEAR(ac.Get(_OBSERVATION::RelativeEllipse[0]), m0 * std::sqrt(l1), 1e-12);
  EXPECT_NEAR(ac.Get(_OBSERVATION::RelativeEllipse[1]), m0 * std::sqrt(l2), 1e-12);
  EXPECT_NEAR(ac.Get(_OBSERVATION::RelativeEllipse[2]), azimuth, 1e-9);
  // The fourth value is the standard deviation of the height difference, here that of C's height.
  EXPECT_NEAR(ac.Get(_OBSERVATION::RelativeEllipse[3]), m0 * std::sqrt(c.Get(_STATION::Qzz)),
              1e-12);
}

}  // namespace
}  // namespace adjustengine::testing
