// Notation: e = (E, N, U) the line from instrument to target in the setup station's horizon
// R_from, h = √(E² + N²) its horizontal length, s = |e|; δ a point's correction (east, north,
// up) in its own horizon, which turns that horizon by dφ = δN/(M + H), dλ = δE/((N + H)·cos φ)
// (M, N the radii of curvature, H the height). The partials keep that turn: leaving it out
// (about s/R) would move the converged solution with the datum, since Gauss–Newton then stops
// where the approximate normal equations, not the true ones, are satisfied.
#include "ObservationModel.h"

#include <cmath>
#include <numbers>

namespace adjustengine {
namespace {

double Wrapped(double angle) {
  return std::remainder(angle, 2 * std::numbers::pi);
}

double Or(double sigma, double fallback) {
  return sigma > 0 ? sigma : fallback;
}

}  // namespace

struct ObservationModel::Geometry {
  Eigen::Vector3d e;
  Eigen::Matrix3d fromPartials;  // ∂e/∂δ_from
  Eigen::Matrix3d toPartials;    // ∂e/∂δ_to
};

ObservationModel::ObservationModel(const Network& network, const Unknowns& unknowns,
                                   const NetworkState& provisional)
    : network_(network), unknowns_(unknowns) {
  for (const ObservationInput& observation : network.observations) {
    std::vector<Component> used = UsedComponents(observation);
    if (used.empty()) continue;
    const auto& ps = observation.polarSigma;
    const auto& ss = observation.setupSigma;
    double c2 = ss[0] * ss[0] + ps[0] * ps[0];
    double h2 = ss[1] * ss[1] + ps[1] * ps[1];
    double d = observation.given[kDistance] ? observation.value[kDistance]
               : network.HasPositions()     ? LineGeometry(provisional, observation).e.norm()
                                            : 0;
    d = std::max(d, 1e-3);  // coincident points: keep the terms finite
    auto square = [](double x) { return x * x; };
    double direction =
        Or(std::sqrt(square(ps[2]) + (square(ps[3]) + c2) / (d * d)), kDefaultAngleSigma);
    double distance =
        Or(std::sqrt(square(ps[6]) + square(1e-6 * ps[7] * d) + c2), kDefaultLengthSigma);
    double zenith =
        Or(std::sqrt(square(ps[4]) + (square(ps[5]) + h2) / (d * d)), kDefaultAngleSigma);
    if (!network.HasPositions()) {
      double s = observation.value[kDistance], z = observation.value[kZenith];
      sigma_.push_back(
          Or(std::hypot(std::cos(z) * distance, s * std::sin(z) * zenith), kDefaultLengthSigma));
      continue;
    }
    for (Component c : used)
      sigma_.push_back(c == kDistance ? distance : c == kDirection ? direction : zenith);
  }
}

std::vector<Component> ObservationModel::UsedComponents(const ObservationInput& o) const {
  std::vector<Component> used;
  if (!network_.HasPositions()) {
    if (o.given[kDistance] && o.given[kZenith]) used.push_back(kZenith);
    return used;
  }
  if (o.given[kDirection]) used.push_back(kDirection);
  if (o.given[kDistance]) used.push_back(kDistance);
  if (o.given[kZenith] && network_.settings.dimension == 3) used.push_back(kZenith);
  return used;
}

ObservationModel::Geometry ObservationModel::LineGeometry(
    const NetworkState& state, const ObservationInput& observation) const {
  const GeodeticPosition& from = state.positions[observation.from];
  const GeodeticPosition& to = state.positions[observation.to];
  Eigen::Matrix3d rFrom = Geocentric::Horizon(from), rTo = Geocentric::Horizon(to);
  Eigen::Vector3d instrument =
      network_.geocentric.Forward(from) + observation.instrumentHeight * rFrom.row(2).transpose();
  Eigen::Vector3d target =
      network_.geocentric.Forward(to) + observation.rodHeight * rTo.row(2).transpose();
  Geometry line;
  line.e = rFrom * (target - instrument);
  const Geocentric& g = network_.geocentric;
  // Turn of the from-station's horizon (and of the instrument's normal) with δ_from: de for
  // dφ, dλ from the derivatives of the horizon's rows (∂n/∂φ = −u, ∂u/∂φ = n, ∂e/∂λ =
  // −cos φ·u + sin φ·n, ∂n/∂λ = −sin φ·e, ∂u/∂λ = cos φ·e).
  double east = line.e.x(), north = line.e.y(), up = line.e.z();
  double ih = observation.instrumentHeight, tanPhi = std::tan(from.latitude);
  double rhoE = g.PrimeVerticalRadius(from.latitude) + from.height;
  double rhoN = g.MeridianRadius(from.latitude) + from.height;
  line.fromPartials << (-up + tanPhi * north - ih) / rhoE - 1, 0, 0,  //
      -tanPhi * east / rhoE, (-up - ih) / rhoN - 1, 0,                //
      east / rhoE, north / rhoN, -1;
  // The rod's normal turns with δ_to.
  double rh = observation.rodHeight;
  Eigen::Vector3d rodTurn(1 + rh / (g.PrimeVerticalRadius(to.latitude) + to.height),
                          1 + rh / (g.MeridianRadius(to.latitude) + to.height), 1);
  line.toPartials = rFrom * rTo.transpose() * rodTurn.asDiagonal();
  return line;
}

std::vector<Equation> ObservationModel::Linearize(const NetworkState& state) const {
  std::vector<Equation> equations;
  Linearize(state, equations);
  return equations;
}

void ObservationModel::Linearize(const NetworkState& state,
                                 std::vector<Equation>& equations) const {
  equations.clear();
  equations.reserve(sigma_.size());
  for (std::size_t k = 0; k < network_.observations.size(); ++k) {
    const ObservationInput& o = network_.observations[k];
    std::vector<Component> used = UsedComponents(o);
    if (used.empty()) continue;
    Geometry line;
    if (network_.HasPositions()) line = LineGeometry(state, o);
    double east = line.e.x(), north = line.e.y(), up = line.e.z();
    double h2 = east * east + north * north, h = std::sqrt(h2), s2 = h2 + up * up;
    for (Component c : used) {
      Equation eq;
      eq.record = int(k);
      eq.component = c;
      eq.weight = 1 / (sigma_[equations.size()] * sigma_[equations.size()]);
      Eigen::RowVector3d g = Eigen::RowVector3d::Zero();  // ∂(computed)/∂e
      double computed = 0;
      if (!network_.HasPositions()) {
        double s = o.value[kDistance], z = o.value[kZenith];
        eq.observed = s * std::cos(z) + o.instrumentHeight - o.rodHeight;
        computed = state.positions[o.to].height - state.positions[o.from].height;
        if (std::abs(std::sin(z)) > 1e-6) {
          eq.toComponent = -1 / (s * std::sin(z));
        } else {
          eq.component = kDistance;
          eq.toComponent = 1 / std::cos(z);
        }
      } else if (c == kDirection) {
        eq.observed = o.value[kDirection];
        computed = std::atan2(east, north) - state.orientations[o.setup];
        if (h2 > 0) g << north / h2, -east / h2, 0;
      } else if (c == kDistance && network_.settings.dimension == 2) {
        eq.observed =
            o.given[kZenith] ? o.value[kDistance] * std::sin(o.value[kZenith]) : o.value[kDistance];
        computed = h;
        if (h > 0) g << east / h, north / h, 0;
      } else if (c == kDistance) {
        eq.observed = o.value[kDistance];
        computed = std::sqrt(s2);
        if (s2 > 0) g = line.e.transpose() / computed;
      } else {
        eq.observed = o.value[kZenith];
        computed = std::atan2(h, up);
        if (h > 0) g << up * east / (h * s2), up * north / (h * s2), -h / s2;
      }
      eq.misclosure = computed - eq.observed;
      if (c == kDirection) eq.misclosure = Wrapped(eq.misclosure);

      auto addTerm = [&eq](int unknown, double coefficient) {
        if (unknown < 0 || coefficient == 0) return;
        eq.unknown[eq.terms] = unknown;
        eq.coefficient[eq.terms++] = coefficient;
      };
      Eigen::RowVector3d fromPartials, toPartials;
      if (network_.HasPositions()) {
        fromPartials = g * line.fromPartials;
        toPartials = g * line.toPartials;
      } else {
        fromPartials << 0, 0, -1;
        toPartials << 0, 0, 1;
      }
      for (int axis = 0; axis < 3; ++axis) {
        addTerm(unknowns_.point[o.from][axis], fromPartials[axis]);
        addTerm(unknowns_.point[o.to][axis], toPartials[axis]);
      }
      if (c == kDirection) addTerm(unknowns_.orientation[o.setup], -1);
      equations.push_back(eq);
    }
  }
}

}  // namespace adjustengine
