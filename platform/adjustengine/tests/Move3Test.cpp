// The entry points' order, refusals and failures, their files and the test support.
#include "adjustengine/Move3.h"

#include <cmath>
#include <fstream>
#include <numbers>

#include <gtest/gtest.h>

#include "adjustengine/Testing.h"
#include "adjustengine/testing/TestNetwork.h"
#include "com/FailureInjection.h"
#include "win/testing/ScopedTempDir.h"

namespace adjustengine::testing {
namespace {

using Hold = TestNetwork::Hold;

class Move3Test : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    Reset();
    com::testing::ClearFailures();
  }

  // A held at (47°, 8°), B held 150 m away, C and D new, all seen from A and B in full.
  // `moreFromA` may add points and records to A's setup.
  TestNetwork Small(int dimension, const std::function<void(TestNetwork&)>& moreFromA = {}) {
    TestNetwork n(dimension, directory_.Path());
    int a = n.AddPoint("A", 47 * kDegree, 8 * kDegree, 400, Hold::PositionAndHeight);
    n.AddPlanePoint("B", a, 150, 20, Hold::PositionAndHeight);
    n.AddPlanePoint("C", a, 60, 110, Hold::None);
    n.AddPlanePoint("D", a, 90, -80, Hold::None);
    for (int to : {2, 3, 4}) n.Observe(a, to, {0, 1, 2}, 1.5, 1.7);
    if (moreFromA) moreFromA(n);
    for (int to : {1, 3, 4}) n.Observe(2, to, {0, 1, 2}, 1.5, 1.7);
    return n;
  }

  std::string Errors(const TestNetwork& n) const { return n.WorkFile("AdjErr.txt"); }

  win::testing::ScopedTempDir directory_;
};

TEST_F(Move3Test, a_run_writes_its_logs_and_leaves_the_outer_elements_zero) {
  TestNetwork n = Small(3);
  ASSERT_EQ(n.Run(), 0) << Errors(n);
  EXPECT_EQ(Errors(n), "");
  std::string provisional = n.WorkFile("AdjLog.txt.cg3");
  EXPECT_NE(provisional.find("C: position by direction and distance from A"), std::string::npos)
      << provisional;
  EXPECT_NE(provisional.find("D: height from A"), std::string::npos) << provisional;
  std::string log = n.WorkFile("AdjLog.txt");
  EXPECT_NE(log.find("Iteration 1"), std::string::npos) << log;
  EXPECT_NE(log.find("Residuals"), std::string::npos) << log;
  EXPECT_EQ(n.observations.front(), _OBSERVATION{});
  EXPECT_EQ(n.observations.back(), _OBSERVATION{});
  EXPECT_EQ(n.stations[0].Get(_STATION::Status), _STATION::kControl);  // held points stay
  EXPECT_EQ(n.stations[2].Get(_STATION::Status), _STATION::kDetermined);
}

TEST_F(Move3Test, calls_out_of_order_answer_zero) {
  _STATION station;
  _OBSERVATION observations[3];
  _STATISTICS statistics;
  EXPECT_EQ(Move3::Release(), 1) << "harmless without Initialize";
  EXPECT_EQ(Move3::SetStations(&station, 1), 0);
  EXPECT_EQ(Move3::SetObservations(observations, 1), 0);
  EXPECT_EQ(Move3::COGO(0), 0);
  EXPECT_EQ(Move3::Adjust(statistics, 0), 0);

  TestNetwork n = Small(2);
  ASSERT_EQ(Move3::Initialize(n.settings), 1) << Errors(n);
  EXPECT_EQ(Move3::Initialize(n.settings), 0);
  EXPECT_EQ(Move3::COGO(0), 0);
  ASSERT_EQ(Move3::SetStations(n.stations.data(), 4), 1);
  EXPECT_EQ(Move3::SetStations(n.stations.data(), 4), 0);
  EXPECT_EQ(Move3::Adjust(statistics, 0), 0);
  EXPECT_NE(Errors(n).find("Move3::Adjust was called out of order: after SetStations, not COGO"),
            std::string::npos)
      << Errors(n);
  EXPECT_EQ(Move3::Release(), 1);
  EXPECT_EQ(Move3::SetStations(n.stations.data(), 4), 0) << "Release ends the run";
}

TEST_F(Move3Test, initialize_empties_the_error_file) {
  TestNetwork n = Small(2);
  std::ofstream(directory_.File("AdjErr.txt")) << "an old error\n";
  ASSERT_EQ(Move3::Initialize(n.settings), 1);
  EXPECT_EQ(Errors(n), "");
  Move3::Release();
}

// Each refusal answers 0 and writes its reason, naming the value, to the error file.
TEST_F(Move3Test, refusals_answer_zero_with_their_reason) {
  struct Case {
    const char* what;
    int call;  // the call that refuses (1 Initialize, 2 SetStations, 3 SetObservations)
    std::function<void(TestNetwork&)> spoil;
    const char* reason;
  };
  const Case cases[] = {
      {"dimension 0", 1, [](TestNetwork& n) { n.settings.Set(_SETTINGS::Dimension, 0); },
       "The dimension 0 is not 1, 2 or 3."},
      {"dimension 4", 1, [](TestNetwork& n) { n.settings.Set(_SETTINGS::Dimension, 4); },
       "The dimension 4"},
      {"w-test level 0", 1, [](TestNetwork& n) { n.settings.Set(_SETTINGS::WTestLevel, 0.0); },
       "of the w-test 0 is not between 0 and 1"},
      {"variance test level 1", 1,
       [](TestNetwork& n) { n.settings.Set(_SETTINGS::VarianceTestLevel, 1.0); },
       "of the variance-factor test 1 is not"},
      {"axis 0", 1, [](TestNetwork& n) { n.settings.Set(_SETTINGS::SemiMajorAxis, 0.0); },
       "The semi-major axis 0 is not a positive number."},
      {"axis NaN", 1, [](TestNetwork& n) { n.settings.Set(_SETTINGS::SemiMajorAxis, NAN); },
       "The semi-major axis nan"},
      {"inverse flattening negative", 1,
       [](TestNetwork& n) { n.settings.Set(_SETTINGS::InverseFlattening, -298.0); },
       "The inverse flattening -298"},
      {"latitude infinite", 2,
       [](TestNetwork& n) { n.stations[2].Set(_STATION::Latitude, INFINITY); },
       "Station 3 (\"C\"): the latitude is not a finite number."},
      {"cofactor NaN", 2, [](TestNetwork& n) { n.stations[1].Set(_STATION::Qyz, NAN); },
       "Station 2 (\"B\"): a cofactor"},
      {"station number 0", 3,
       [](TestNetwork& n) { n.observations[2].Set(_OBSERVATION::ToStation, 0); },
       "Observation 2: the station number 0 is not between 1 and 4."},
      {"station number n + 1", 3,
       [](TestNetwork& n) { n.observations[6].Set(_OBSERVATION::FromStation, 5); },
       "Observation 6: the station number 5"},
      {"station observing itself", 3,
       [](TestNetwork& n) { n.observations[1].Set(_OBSERVATION::ToStation, 1); },
       "Observation 1: station 1 observes itself."},
      {"Hz angle NaN", 3, [](TestNetwork& n) { n.observations[4].Set(_OBSERVATION::HzAngle, NAN); },
       "Observation 4: the Hz angle is not a finite number."},
      {"negative distance", 3,
       [](TestNetwork& n) { n.observations[3].Set(_OBSERVATION::SlopeDistance, -5.0); },
       "Observation 3: the slope distance -5 is not positive."},
      {"file name with a path", 0,
       [](TestNetwork& n) { n.settings.Set(_SETTINGS::ErrorFileName, "../x.txt"); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestNetwork n = Small(3);
    n.BuildObservations();
    c.spoil(n);
    std::ofstream(directory_.File("AdjErr.txt"), std::ios::trunc);
    int failed = 0;
    if (Move3::Initialize(n.settings) != 1) {
      failed = 1;
    } else if (Move3::SetStations(n.stations.data(), 4) != 1) {
      failed = 2;
    } else if (Move3::SetObservations(n.observations.data(), 6) != 1) {
      failed = 3;
    }
    Move3::Release();
    if (c.reason == nullptr) {  // nothing may be written outside the work directory
      EXPECT_EQ(failed, 1);
      EXPECT_FALSE(std::filesystem::exists(directory_.Path() + "/../x.txt"));
      continue;
    }
    EXPECT_EQ(failed, c.call);
    EXPECT_NE(Errors(n).find(c.reason), std::string::npos) << Errors(n);
  }
}

TEST_F(Move3Test, a_point_no_chain_reaches_fails_cogo_naming_it) {
  TestNetwork n = Small(3);
  int e = n.AddPlanePoint("E", 1, -70, 40, Hold::None);
  n.Observe(1, e, {1, 2});  // a distance and a zenith angle give no position
  EXPECT_EQ(n.Run(), 4);
  EXPECT_NE(Errors(n).find("No chain of observations reaches the position of \"E\"."),
            std::string::npos)
      << Errors(n);
}

TEST_F(Move3Test, a_height_no_chain_reaches_fails_cogo_in_1d) {
  TestNetwork n(1, directory_.Path());
  n.AddPoint("A", 47 * kDegree, 8 * kDegree, 400, Hold::Height);
  n.AddPlanePoint("B", 1, 10, 10, Hold::None);
  n.AddPlanePoint("C", 1, -10, 10, Hold::None);
  n.Observe(1, 2, {1, 2});
  n.Observe(1, 3, {1});  // no zenith angle: no height difference
  EXPECT_EQ(n.Run(), 4);
  EXPECT_NE(Errors(n).find("reaches the height of \"C\""), std::string::npos) << Errors(n);
}

// Guards a fault: a height that only directions reach kept tiny coefficients from the turn of
// the station horizons, passed the pivot test and came out hundreds of metres off.
TEST_F(Move3Test, a_3d_height_reached_by_directions_alone_fails_adjust_naming_it) {
  TestNetwork n(3, directory_.Path());
  int a = n.AddPoint("A", 47 * kDegree, 8 * kDegree, 400, Hold::PositionAndHeight);
  int b = n.AddPlanePoint("B", a, 300, 40, Hold::PositionAndHeight);
  int c = n.AddPlanePoint("C", a, 120, 260, Hold::PositionAndHeight);
  int t = n.AddPlanePoint("T", a, 150, 100, Hold::None);
  for (auto [from, to] :
       std::vector<std::pair<int, int>>{{a, b}, {a, t}, {b, c}, {b, t}, {c, a}, {c, t}}) {
    n.Observe(from, to, {0});
  }
  EXPECT_EQ(n.Run(), 5);
  EXPECT_NE(Errors(n).find("cannot determine the height of \"T\""), std::string::npos) << Errors(n);
  EXPECT_EQ(n.stations[t - 1].Get(_STATION::Status), _STATION::kFree);
}

// Guards a fault: over lines of some 100 km the skew of the normals let a height that only
// directions reach pass the pivot test, and it came out tens of kilometres off.
TEST_F(Move3Test, a_3d_height_reached_by_directions_alone_over_long_lines_fails_adjust) {
  // Six held stations on a circle of 120 km about T, each with directions to T and to its two
  // neighbours.
  TestNetwork n(3, directory_.Path());
  int a = n.AddPoint("A", 47 * kDegree, 8 * kDegree, 400, Hold::PositionAndHeight);
  int t = n.AddPlanePoint("T", a, 0, 120000, Hold::None);
  std::vector<int> ring = {a};
  for (int i = 1; i < 6; ++i) {
    const double angle = i * std::numbers::pi / 3;
    ring.push_back(n.AddPlanePoint(("R" + std::to_string(i)).c_str(), a, 120000 * std::sin(angle),
                                   120000 * (1 - std::cos(angle)), Hold::PositionAndHeight));
  }
  for (std::size_t i = 0; i < ring.size(); ++i) {
    for (int to : {t, ring[(i + 1) % ring.size()], ring[(i + 5) % ring.size()]})
      n.Observe(ring[i], to, {0});
  }
  EXPECT_EQ(n.Run(), 5);
  EXPECT_NE(Errors(n).find("cannot determine the height of \"T\""), std::string::npos) << Errors(n);
}

// Guards a fault: two sets of directions at one station with one instrument height were taken
// as one setup with one orientation, which spoiled the whole network without a warning.
TEST_F(Move3Test, setups_numbered_by_the_caller_keep_their_own_orientations) {
  TestNetwork n(3, directory_.Path());
  int a = n.AddPoint("A", 47 * kDegree, 8 * kDegree, 400, Hold::PositionAndHeight);
  int b = n.AddPlanePoint("B", a, 150, 20, Hold::PositionAndHeight);
  int c = n.AddPlanePoint("C", a, 60, 110, Hold::None);
  int d = n.AddPlanePoint("D", a, 90, -80, Hold::None);
  for (int to : {c, d}) n.Observe(b, to, {0, 1, 2}, 1.5, 1.7);
  // A's second set has its circle turned by 1.1 rad.
  for (int set = 1; set <= 2; ++set) {
    for (int to : {b, c, d})
      n.Observe(a, to, {0, 1, 2}, 1.5, 1.7).Set(_OBSERVATION::SetupNumber, set);
    n.orientation[a - 1] += 1.1;
  }
  ASSERT_EQ(n.Run(), 0) << Errors(n);
  for (int s : {c, d}) EXPECT_LT(n.RecordError(s).norm(), 1e-4) << s;
  EXPECT_LT(n.statistics.Get(_STATISTICS::WeightedSquareSum), 1e-6);
  // B's records had no setup numbers: the log says they were joined.
  EXPECT_NE(n.WorkFile("AdjLog.txt")
                .find("Records without setup numbers were joined into setups, the consecutive "
                      "ones from one station with one instrument height taken as one setup "
                      "with one orientation: 1 setups so joined."),
            std::string::npos)
      << n.WorkFile("AdjLog.txt");
}

TEST_F(Move3Test, a_3d_point_without_zenith_angle_fails_adjust_naming_it) {
  TestNetwork n = Small(3, [](TestNetwork& n) {
    int e = n.AddPlanePoint("E", 1, -70, 40, Hold::None);
    n.Observe(1, e, {0, 1}, 1.5, 1.7);  // one direction and one distance: no height
  });
  EXPECT_EQ(n.Run(), 5);
  EXPECT_NE(Errors(n).find("cannot determine the height of \"E\""), std::string::npos) << Errors(n);
  EXPECT_NE(n.WorkFile("AdjLog.txt.cg3").find("E: height kept from its record"), std::string::npos);
}

// Guards a fault: of two undetermined heights the engine named the one its elimination order
// met first, so that a change of ordering changed the message.
TEST_F(Move3Test, of_two_undetermined_heights_the_first_point_is_named) {
  for (bool seenMoreFirst : {true, false}) {
    TestNetwork n(3, directory_.Path());
    int a = n.AddPoint("A", 47 * kDegree, 8 * kDegree, 400, Hold::PositionAndHeight);
    int b = n.AddPlanePoint("B", a, 300, 40, Hold::PositionAndHeight);
    int c = n.AddPlanePoint("C", a, 120, 260, Hold::PositionAndHeight);
    // Directions alone reach both heights; one point is seen from three stations, one from two.
    auto addMore = [&] { return n.AddPlanePoint("More", a, 150, 100, Hold::None); };
    auto addFewer = [&] { return n.AddPlanePoint("Fewer", a, 200, -90, Hold::None); };
    int more = seenMoreFirst ? addMore() : 0, fewer = addFewer();
    if (!seenMoreFirst) more = addMore();
    for (int from : {a, b, c}) {
      for (int to : {a, b, c, more, fewer}) {
        if (to != from && !(from == c && to == fewer)) n.Observe(from, to, {0});
      }
    }
    EXPECT_EQ(n.Run(), 5);
    std::string first = seenMoreFirst ? "More" : "Fewer";
    EXPECT_NE(Errors(n).find("cannot determine the height of \"" + first + "\""), std::string::npos)
        << Errors(n);
  }
}

TEST_F(Move3Test, a_control_point_with_a_northing_but_no_easting_is_not_held) {
  TestNetwork n = Small(2);
  n.stations[1].Set(_STATION::ValueFlags, _STATION::kNorthingGiven | _STATION::kHeightGiven);
  n.stations[1].Set(_STATION::HeldComponents, _STATION::kHoldPosition);
  ASSERT_EQ(n.Run(), 0) << Errors(n);
  EXPECT_EQ(n.stations[1].Get(_STATION::Status), _STATION::kDetermined);
  // With A held alone the datum holds the first setup's orientation, so B comes out turned
  // about A, at its true distance.
  EXPECT_NEAR(n.PlaneOf(2, 1).norm(), std::hypot(150.0, 20.0), 1e-3);
}

TEST_F(Move3Test, clearing_bytes_48_to_71_after_set_observations_changes_no_result) {
  // Repeated directions with errors, so that the residuals are not zero.
  auto withErrors = [this] {
    TestNetwork n = Small(3);
    for (int k = 1; k <= 4; ++k) {
      _OBSERVATION& o = n.Observe(1, 2, {0}, 1.5, 1.7);
      o.Set(_OBSERVATION::HzAngle, o.Get(_OBSERVATION::HzAngle) + 1e-5 * (k - 2.5));
    }
    return n;
  };
  TestNetwork plain = withErrors();
  ASSERT_EQ(plain.Run(), 0) << Errors(plain);
  ASSERT_NE(plain.observations[8].Get(_OBSERVATION::Residual[0]), 0.0);
  TestNetwork cleared = withErrors();
  ASSERT_EQ(cleared.Run([&] {
    for (std::size_t k = 1; k + 1 < cleared.observations.size(); ++k) {
      cleared.observations[k].ClearBytes(48, 24);
    }
  }),
            0)
      << Errors(cleared);
  EXPECT_EQ(cleared.stations, plain.stations);
  EXPECT_EQ(cleared.observations, plain.observations);
  EXPECT_EQ(cleared.statistics, plain.statistics);
}

TEST_F(Move3Test, each_entry_point_fails_on_demand) {
  const char* names[] = {"Initialize", "SetStations", "SetObservations",
                         "COGO",       "Adjust",      "Release"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(names[i]);
    Reset();
    SetRecording(true);
    com::testing::FailCall(std::string("Move3.") + names[i], E_FAIL, 2);  // the second from now on
    TestNetwork first = Small(2);
    EXPECT_EQ(first.Run(), 0);
    TestNetwork second = Small(2);
    EXPECT_EQ(second.Run(), i < 5 ? i + 1 : 0);
    EXPECT_EQ(Calls().back().name, "Release");
    EXPECT_EQ(Calls().back().result, i < 5 ? 1 : 0);
    if (i > 0) {
      EXPECT_NE(Errors(second).find(std::string("Move3::") + names[i] + " failed on demand."),
                std::string::npos)
          << Errors(second);
    }
    EXPECT_EQ(Move3::Initialize(second.settings), 1) << "Release freed the engine";
    Move3::Release();
  }
}

TEST_F(Move3Test, calls_are_recorded_with_copies_of_their_records) {
  SetRecording(true);
  TestNetwork n = Small(2);
  ASSERT_EQ(n.Run(), 0);
  const auto& calls = Calls();
  ASSERT_EQ(calls.size(), 6u);
  const char* names[] = {"Initialize", "SetStations", "SetObservations",
                         "COGO",       "Adjust",      "Release"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(calls[i].name, names[i]);
    EXPECT_EQ(calls[i].result, 1);
  }
  EXPECT_EQ(*calls[0].settings, n.settings);
  ASSERT_EQ(calls[1].stations.size(), 4u);
  EXPECT_EQ(calls[1].stations[2].Get(_STATION::Status), _STATION::kFree) << "as it came in";
  ASSERT_EQ(calls[2].observations.size(), 8u);  // elements 0 to n + 1
  EXPECT_EQ(calls[2].observations[3].Get(_OBSERVATION::FromStation), 1);
  EXPECT_NE(calls[2].observations[3].Get(_OBSERVATION::HzAngle), 0.0);
  Reset();
  EXPECT_TRUE(Calls().empty());
  n.Run();
  EXPECT_TRUE(Calls().empty()) << "Reset turns recording off";
}

TEST_F(Move3Test, the_adjust_hook_edits_the_results) {
  SetAdjustHook([](_STATISTICS& statistics, std::span<_STATION> stations,
                   std::span<_OBSERVATION> observations) {
    statistics.Set(_STATISTICS::SigmaZero, 42.0);
    stations[2].Set(_STATION::M0, 0.5);
    observations[0].Set(_OBSERVATION::TTest, 7.0);
    EXPECT_EQ(stations.size(), 4u);
    EXPECT_EQ(observations.size(), 6u);
  });
  TestNetwork n = Small(2);
  ASSERT_EQ(n.Run(), 0);
  EXPECT_EQ(n.statistics.Get(_STATISTICS::SigmaZero), 42.0);
  EXPECT_EQ(n.stations[2].Get(_STATION::M0), 0.5);
  EXPECT_EQ(n.observations[1].Get(_OBSERVATION::TTest), 7.0);
}

}  // namespace
}  // namespace adjustengine::testing
