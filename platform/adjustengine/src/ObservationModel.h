// ObservationModel: the observation equations of the network adjustment, linearized at a
// state of the network.
//
// 3-D: each record from station i to station j gives a horizontal direction, a slope distance
// and a zenith angle of the line from the instrument (ih above i along i's normal) to the
// target (rh above j along j's normal), in i's local horizon on the ellipsoid of the settings
// (deflections of the vertical and refraction are not modelled). The direction is the azimuth
// minus the setup's orientation. 2-D: the direction, and the distance reduced by its zenith
// angle (S·sin z; taken as horizontal without one), against the horizontal length of that line
// between the points at their given heights. 1-D: the height difference S·cos z + ih − rh
// against the difference of the points' heights (no earth curvature: for short lines).
//
// Standard deviations (a-priori, from the record; c² = setup 1² + polar 1², h² = setup 2² +
// polar 2², d the distance in metres): direction √(σ3² + (σ4² + c²)/d²) rad, distance
// √(σ7² + (10⁻⁶·σ8·d)² + c²) m, zenith angle √(σ5² + (σ6² + h²)/d²) rad; a value of 0 becomes
// 7.9e-5 rad or 0.005 m. 1-D propagates the distance's and the zenith angle's into the height
// difference. Reference: W. Caspary, Concepts of Network and Deformation Analysis (1987), ch. 2.
#pragma once

#include <array>
#include <vector>

#include "Network.h"

namespace adjustengine {

// One linearized observation equation: a·δ ≈ observed − computed.
struct Equation {
  int record = 0;                    // observation index
  Component component = kDirection;  // the record component it stands for
  double observed = 0;
  double misclosure = 0;  // computed − observed (radians wrapped to ±π, metres)
  double weight = 0;      // 1/σ², σ in radians or metres
  // Turns this equation's residual into the unit of its record component (1-D: a height
  // difference's residual becomes its zenith angle's or distance's).
  double toComponent = 1;
  int terms = 0;
  std::array<int, 7> unknown{};
  std::array<double, 7> coefficient{};
};

class ObservationModel {
 public:
  // Standard deviations from `provisional` (the distance where a record has none).
  ObservationModel(const Network& network, const Unknowns& unknowns,
                   const NetworkState& provisional);

  // The equations of every observed component at `state`, in record order.
  std::vector<Equation> Linearize(const NetworkState& state) const;
  // The same into `equations`, whose room is kept from one iteration to the next: on a large
  // network fresh megabytes each time cost more in page faults than the equations take.
  void Linearize(const NetworkState& state, std::vector<Equation>& equations) const;
  // Number of equations Linearize gives (the observed components).
  std::size_t EquationCount() const { return sigma_.size(); }

  // The components a record contributes in this dimension.
  std::vector<Component> UsedComponents(const ObservationInput& observation) const;

  static constexpr double kDefaultAngleSigma = 7.9e-5;  // radians
  static constexpr double kDefaultLengthSigma = 0.005;  // metres

 private:
  struct Geometry;
  Geometry LineGeometry(const NetworkState& state, const ObservationInput& observation) const;

  const Network& network_;
  const Unknowns& unknowns_;
  std::vector<double> sigma_;  // per equation, in Linearize's order
};

}  // namespace adjustengine
