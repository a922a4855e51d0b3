// The observation equations' partials against central differences of the computed values.
#include "ObservationModel.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace adjustengine {
namespace {

// Degrees to radians; the angles in these tests reach the model in radians.
constexpr double kDegree = std::numbers::pi / 180;

// Points some hundreds of metres apart with height differences of 55 to 120 m, so that a change of
// height also alters slope distances and zenith angles. Station indexes count from 0 here. The
// observed lines give each of the three points a setup.
Network ThreePoints(int dimension) {
  EngineSettings settings;
  settings.dimension = dimension;
  settings.semiMajorAxis = 6378137.0;
  settings.inverseFlattening = 298.257222101;
  std::vector<StationInput> stations(3);
  const double places[3][3] = {{61.0, 24.9, 20}, {61.004, 24.91, 85}, {60.997, 24.915, 140}};
  for (int p = 0; p < 3; ++p) {
    stations[p].name = std::string(1, char('A' + p));
    stations[p].latitude = places[p][0] * kDegree;
    stations[p].longitude = places[p][1] * kDegree;
    stations[p].height = places[p][2];
  }
  std::vector<ObservationInput> observations;
  for (auto [from, to] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {1, 0}, {2, 0}}) {
    ObservationInput o;
    o.from = from;
    o.to = to;
    o.instrumentHeight = 1.6;
    o.rodHeight = 2.1;
    o.value = {0.5, 600, 1.5};  // far from the truth: misclosures do not matter here
    // All three components are given in each dimension; the number of equations then shows what
    // the model makes of them, 12, 8 or 4 from the same four records.
    o.given = {true, true, true};
    observations.push_back(o);
  }
  return Network(settings, stations, observations);
}

// Moves the state along one unknown as the adjustment does.
NetworkState Moved(const Network& network, const Unknowns& unknowns, NetworkState state,
                   int unknown, double step) {
  for (std::size_t p = 0; p < unknowns.point.size(); ++p) {
    for (int axis = 0; axis < 3; ++axis) {
      // An axis without an unknown carries an index that matches none in the caller's loop, so a
      // held coordinate stays put.
      if (unknowns.point[p][axis] != unknown) continue;
      Eigen::Vector3d delta = Eigen::Vector3d::Zero();
      delta(axis) = step;
      GeodeticPosition& position = state.positions[p];
      double height = position.height;
      // The step is in metres along an axis of the point's own horizon. The transposed horizon
      // matrix turns it into earth-centred axes, where it is added before the conversion back to
      // latitude, longitude and height.
      position = network.geocentric.Reverse(network.geocentric.Forward(position) +
                                            Geocentric::Horizon(position).transpose() * delta);
      // A straight horizontal step leaves the ellipsoid by about step²/2R, 2e-10 m for 0.05 m.
      // Without height unknowns the old height is put back, and in 1-D it is set directly to the
      // old height plus the step.
      if (!network.HasHeights()) position.height = height;
      if (!network.HasPositions()) position.height = height + step;
    }
  }
  for (std::size_t s = 0; s < unknowns.orientation.size(); ++s) {
    if (unknowns.orientation[s] == unknown) state.orientations[s] += step;
  }
  return state;
}

TEST(ObservationModel, partials_match_central_differences) {
  for (int dimension : {1, 2, 3}) {
    SCOPED_TRACE(dimension);
    Network network = ThreePoints(dimension);
    Datum datum(network);
    Unknowns unknowns(network, datum);
    NetworkState state;
    for (const StationInput& s : network.stations) {
      state.positions.push_back({s.latitude, s.longitude, s.height});
    }
    state.orientations.assign(network.setups.size(), 0.2);
    // One model serves the unmoved and the moved states, so the differences below come from the
    // state alone.
    ObservationModel model(network, unknowns, state);
    std::vector<Equation> equations = model.Linearize(state);
    ASSERT_EQ(equations.size(), dimension == 3 ? 12u : dimension == 2 ? 8u : 4u);
    for (int unknown = 0; unknown < unknowns.count; ++unknown) {
      const double step = 0.05;  // metres or radians: above the round-trip noise
      auto plus = model.Linearize(Moved(network, unknowns, state, unknown, step));
      auto minus = model.Linearize(Moved(network, unknowns, state, unknown, -step));
      for (std::size_t i = 0; i < equations.size(); ++i) {
        // The coefficients must be the derivatives of the misclosure itself, sign included. The
        // error of a central difference grows with (step/S)², about 7e-9 at 600 m, well inside the
        // relative tolerance.
        double numeric = (plus[i].misclosure - minus[i].misclosure) / (2 * step);
        // Stays zero when the equation does not list the unknown, so a term missing from the
        // equation fails against a nonzero numeric value.
        double analytic = 0;
        for (int t = 0; t < equations[i].terms; ++t) {
          if (equations[i].unknown[t] == unknown) analytic = equations[i].coefficient[t];
        }
        EXPECT_NEAR(analytic, numeric, 1e-9 + 1e-7 * std::abs(numeric))
            << "equation " << i << ", unknown " << unknown;
      }
    }
  }
}

}  // namespace
}  // namespace adjustengine
