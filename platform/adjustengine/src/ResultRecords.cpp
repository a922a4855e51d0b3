#include "ResultRecords.h"

#include <cmath>
#include <numbers>

#include <fmt/format.h>

namespace adjustengine {
namespace {

bool Determined(const Network& network, const StationInput& station) {
  return (network.HasPositions() && !station.positionHeld) ||
         (network.HasHeights() && !station.heightHeld);
}

// Residuals by record and component, in radians and metres.
std::vector<std::array<double, 3>> RecordResiduals(const Network& network,
                                                   const NetworkAdjustment& adjustment) {
  std::vector<std::array<double, 3>> residuals(network.observations.size(), {0.0, 0.0, 0.0});
  for (const Equation& eq : adjustment.Equations()) {
    residuals[eq.record][eq.component] = eq.misclosure * eq.toComponent;
  }
  return residuals;
}

}  // namespace

void WriteResults(const Network& network, const NetworkAdjustment& adjustment, _STATION* stations,
                  _OBSERVATION* element0, _STATISTICS& statistics) {
  const NetworkState& state = adjustment.State();
  for (std::size_t p = 0; p < network.stations.size(); ++p) {
    const StationInput& input = network.stations[p];
    if (!Determined(network, input)) continue;
    _STATION& record = stations[p];
    record.Set(_STATION::Status, _STATION::kDetermined);
    if (network.HasPositions() && !input.positionHeld) {
      record.Set(_STATION::Latitude, state.positions[p].latitude);
      record.Set(_STATION::Longitude, state.positions[p].longitude);
    }
    if (network.HasHeights() && !input.heightHeld) {
      record.Set(_STATION::Height, state.positions[p].height);
    }
    for (auto field : {_STATION::M0, _STATION::Qxx, _STATION::Qxy, _STATION::Qxz, _STATION::Qyy,
                       _STATION::Qyz, _STATION::Qzz}) {
      record.Set(field, 0.0);
    }
  }

  auto residuals = RecordResiduals(network, adjustment);
  for (std::size_t k = 0; k < residuals.size(); ++k) {
    _OBSERVATION& record = element0[k + 1];
    record.Clear();
    for (int c = 0; c < 3; ++c) record.Set(_OBSERVATION::Residual[c], residuals[k][c]);
  }

  statistics.Clear();
  int unknowns = adjustment.UnknownIndexes().count;
  int components = adjustment.ObservedComponents();
  int redundancy = components - unknowns;
  double squareSum = adjustment.WeightedSquareSum();
  double varianceFactor = redundancy > 0 ? squareSum / redundancy : 1.0;
  statistics.Set(_STATISTICS::Unknowns, int32_t(unknowns));
  statistics.Set(_STATISTICS::ObservedComponents, int32_t(components));
  statistics.Set(_STATISTICS::Stations, int16_t(network.stations.size()));
  statistics.Set(_STATISTICS::ObservationRecords, int16_t(network.observations.size()));
  statistics.Set(_STATISTICS::WeightedSquareSum, squareSum);
  statistics.Set(_STATISTICS::VarianceFactor, varianceFactor);
  statistics.Set(_STATISTICS::SigmaZero, std::sqrt(varianceFactor));
  statistics.Set(_STATISTICS::LargestCorrection, adjustment.LargestCorrection());
}

std::string AdjustmentLogText(const Network& network, const NetworkAdjustment& adjustment) {
  constexpr double kDegrees = 180 / std::numbers::pi;
  std::string text =
      fmt::format("Adjustment of {} stations and {} observations, dimension {}\n",
                  network.stations.size(), network.observations.size(), network.settings.dimension);
  for (const std::string& line : adjustment.Log()) text += line + "\n";
  int redundancy = adjustment.ObservedComponents() - adjustment.UnknownIndexes().count;
  text += fmt::format("Unknowns {}, observed components {}, redundancy {}, vTPv {:.6g}\n",
                      adjustment.UnknownIndexes().count, adjustment.ObservedComponents(),
                      redundancy, adjustment.WeightedSquareSum());
  text += "\nCoordinates (latitude and longitude in degrees, height in metres)\n";
  for (std::size_t p = 0; p < network.stations.size(); ++p) {
    const GeodeticPosition& position = adjustment.State().positions[p];
    text += fmt::format("{:<16} {:15.10f} {:15.10f} {:12.4f}{}\n", network.Name(p),
                        position.latitude * kDegrees, position.longitude * kDegrees,
                        position.height, Determined(network, network.stations[p]) ? "" : "  held");
  }
  text +=
      "\nResiduals (adjusted - observed; directions and zenith angles in radians, distances "
      "in metres)\n";
  auto residuals = RecordResiduals(network, adjustment);
  for (std::size_t k = 0; k < residuals.size(); ++k) {
    const ObservationInput& o = network.observations[k];
    text += fmt::format("{:5} {:<16} {:<16} {:12.3e} {:10.4f} {:12.3e}\n", k + 1,
                        network.Name(o.from), network.Name(o.to), residuals[k][kDirection],
                        residuals[k][kDistance], residuals[k][kZenith]);
  }
  return text;
}

}  // namespace adjustengine
