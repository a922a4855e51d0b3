#include "ProvisionalCoordinates.h"

#include <cmath>

#include <fmt/format.h>

#include "EngineError.h"

namespace adjustengine {
namespace {

class Placement {
 public:
  Placement(const Network& network, const Datum& datum, std::vector<std::string>& log)
      : network_(network), log_(log) {
    std::size_t n = network.stations.size();
    state_.positions.resize(n);
    for (std::size_t p = 0; p < n; ++p) {
      const StationInput& station = network.stations[p];
      state_.positions[p] = {station.latitude, station.longitude, station.height};
      state_.positionKnown.push_back(station.positionHeld || (p == 0 && datum.firstPosition));
      state_.heightKnown.push_back(!network.HasHeights() || station.heightHeld ||
                                   (p == 0 && datum.firstHeight));
    }
    state_.orientations.assign(network.setups.size(), 0.0);
    state_.oriented.assign(network.setups.size(), false);
    if (datum.orientationSetup >= 0) state_.oriented[datum.orientationSetup] = true;
    incoming_.resize(n);
    placedFrom_.assign(n, -1);
    anchored_ = state_.positionKnown;
    looseSetup_.assign(network.setups.size(), false);
    for (std::size_t k = 0; k < network.observations.size(); ++k) {
      incoming_[network.observations[k].to].push_back(k);
    }
  }

  NetworkState Run() {
    if (network_.HasPositions()) {
      // Loose orientations (below) only once the firm steps place nothing more.
      for (bool loose = false;;) {
        bool changed = OrientAndPlaceBySetup(loose);
        changed = PlaceByIntersection(loose) || changed;
        changed = PlaceStationsFromTargets() || changed;
        if (!changed && loose) break;
        loose = !changed;
      }
      Unreached(state_.positionKnown, "position");
    }
    if (network_.HasHeights()) {
      PlaceHeights();
      if (network_.HasPositions()) {
        for (std::size_t p = 0; p < state_.heightKnown.size(); ++p) {
          if (!state_.heightKnown[p]) {
            log_.push_back(fmt::format("{}: height kept from its record", network_.Name(p)));
          }
        }
      } else {
        Unreached(state_.heightKnown, "height");
      }
    }
    return state_;
  }

 private:
  const ObservationInput& Observation(std::size_t k) const { return network_.observations[k]; }

  // Horizontal distance of a record, NaN without a distance.
  static double Horizontal(const ObservationInput& o) {
    if (!o.given[kDistance]) return NAN;
    return o.given[kZenith] ? o.value[kDistance] * std::sin(o.value[kZenith]) : o.value[kDistance];
  }

  // East and north of `to` in the horizon of `from`.
  Eigen::Vector2d Offset(int from, int to) const {
    const auto& g = network_.geocentric;
    Eigen::Vector3d d = Geocentric::Horizon(state_.positions[from]) *
                        (g.Forward(state_.positions[to]) - g.Forward(state_.positions[from]));
    return d.head<2>();
  }

  double Azimuth(int from, int to) const {
    Eigen::Vector2d d = Offset(from, to);
    return std::atan2(d.x(), d.y());
  }

  // Sets `point`'s latitude and longitude at east/north `offset` in the horizon of `origin`.
  void Place(int point, int origin, const Eigen::Vector2d& offset) {
    const auto& g = network_.geocentric;
    const GeodeticPosition& o = state_.positions[origin];
    Eigen::Vector3d x = g.Forward(o) + Geocentric::Horizon(o).transpose() *
                                           Eigen::Vector3d(offset.x(), offset.y(), 0);
    GeodeticPosition placed = g.Reverse(x);
    state_.positions[point].latitude = placed.latitude;
    state_.positions[point].longitude = placed.longitude;
    state_.positionKnown[point] = true;
  }

  static Eigen::Vector2d Polar(double azimuth, double length) {
    return {length * std::sin(azimuth), length * std::cos(azimuth)};
  }

  // One sweep over the setups: each is oriented as soon as its station is placed, and its
  // targets are placed at once, so the setups that follow can use them in the same sweep (a
  // band of setups in order is placed in one sweep, not one row per sweep). A loosely oriented
  // setup places points only in a sweep that allows `loose` ones.
  bool OrientAndPlaceBySetup(bool loose) {
    bool changed = false;
    for (std::size_t s = 0; s < network_.setups.size(); ++s) {
      changed = OrientSetup(s, loose) || changed;
      if (!state_.oriented[s] || (looseSetup_[s] && !loose)) continue;
      const Setup& setup = network_.setups[s];
      for (std::size_t k = setup.first; k < setup.end; ++k) changed = PlaceByPolar(k) || changed;
    }
    return changed;
  }

  // A setup is oriented firmly on a target whose line to the station is good to one
  // observation: the point its station was placed from, one placed from its station, or a held
  // target from a held station. On any other placed target (`loose`) the line carries the
  // errors of two chains, and over a short sight the orientation turns every point placed from
  // the setup, so that the errors grow from chain to chain; such a setup waits until nothing
  // firm is left.
  bool OrientSetup(std::size_t s, bool loose) {
    const Setup& setup = network_.setups[s];
    if (state_.oriented[s] || !setup.hasDirections || !state_.positionKnown[setup.station]) {
      return false;
    }
    std::size_t chosen = setup.end;
    bool firm = false;
    for (std::size_t k = setup.first; k < setup.end && !firm; ++k) {
      const ObservationInput& o = Observation(k);
      if (!o.given[kDirection] || !state_.positionKnown[o.to]) continue;
      firm = placedFrom_[o.from] == o.to || placedFrom_[o.to] == o.from ||
             (anchored_[o.from] && anchored_[o.to]);
      if (firm || chosen == setup.end) chosen = k;
    }
    if (chosen == setup.end || (!firm && !loose)) return false;
    const ObservationInput& o = Observation(chosen);
    state_.orientations[s] = Azimuth(o.from, o.to) - o.value[kDirection];
    state_.oriented[s] = true;
    looseSetup_[s] = !firm;
    log_.push_back(fmt::format("setup {} at {}: oriented on {}", s + 1, network_.Name(o.from),
                               network_.Name(o.to)));
    return true;
  }

  bool PlaceByPolar(std::size_t k) {
    const ObservationInput& o = Observation(k);
    double length = Horizontal(o);
    if (!o.given[kDirection] || std::isnan(length)) return false;
    bool fromKnown = state_.positionKnown[o.from], toKnown = state_.positionKnown[o.to];
    if (fromKnown == toKnown) return false;
    double azimuth = o.value[kDirection] + state_.orientations[o.setup];
    if (fromKnown) {
      Place(o.to, o.from, Polar(azimuth, length));
      placedFrom_[o.to] = o.from;
      log_.push_back(fmt::format("{}: position by direction and distance from {}",
                                 network_.Name(o.to), network_.Name(o.from)));
    } else {
      Place(o.from, o.to, -Polar(azimuth, length));
      placedFrom_[o.from] = o.to;
      log_.push_back(fmt::format("{}: position by direction and distance to {}",
                                 network_.Name(o.from), network_.Name(o.to)));
    }
    return true;
  }

  bool PlaceByIntersection(bool loose) {
    bool changed = false;
    for (std::size_t point = 0; point < incoming_.size(); ++point) {
      if (state_.positionKnown[point]) continue;
      std::vector<std::size_t> rays;
      for (std::size_t k : incoming_[point]) {
        const ObservationInput& o = Observation(k);
        if (o.given[kDirection] && state_.oriented[o.setup] && (loose || !looseSetup_[o.setup]) &&
            state_.positionKnown[o.from]) {
          rays.push_back(k);
        }
      }
      for (std::size_t a = 0; a < rays.size() && !state_.positionKnown[point]; ++a) {
        for (std::size_t b = a + 1; b < rays.size(); ++b) {
          if (Intersect(int(point), Observation(rays[a]), Observation(rays[b]))) {
            changed = true;
            break;
          }
        }
      }
    }
    return changed;
  }

  bool Intersect(int point, const ObservationInput& first, const ObservationInput& second) {
    if (first.from == second.from) return false;
    double alpha = first.value[kDirection] + state_.orientations[first.setup];
    double beta = second.value[kDirection] + state_.orientations[second.setup];
    Eigen::Vector2d u(std::sin(alpha), std::cos(alpha)), w(std::sin(beta), std::cos(beta));
    double det = w.x() * u.y() - u.x() * w.y();  // sin(β − α)
    if (std::abs(det) < 0.05) return false;      // rays closer than about 3°
    Eigen::Vector2d b = Offset(first.from, second.from);
    double t = (w.x() * b.y() - b.x() * w.y()) / det;
    Place(point, first.from, t * u);
    log_.push_back(fmt::format("{}: position by intersection from {} and {}", network_.Name(point),
                               network_.Name(first.from), network_.Name(second.from)));
    return true;
  }

  bool PlaceStationsFromTargets() {
    bool changed = false;
    for (std::size_t s = 0; s < network_.setups.size(); ++s) {
      const Setup& setup = network_.setups[s];
      if (state_.oriented[s] || state_.positionKnown[setup.station]) continue;
      std::vector<std::size_t> usable;
      for (std::size_t k = setup.first; k < setup.end; ++k) {
        const ObservationInput& o = Observation(k);
        if (o.given[kDirection] && !std::isnan(Horizontal(o)) && state_.positionKnown[o.to]) {
          usable.push_back(k);
        }
      }
      for (std::size_t a = 0; a < usable.size() && !state_.oriented[s]; ++a) {
        for (std::size_t b = a + 1; b < usable.size(); ++b) {
          if (Resect(s, Observation(usable[a]), Observation(usable[b]))) {
            changed = true;
            break;
          }
        }
      }
    }
    return changed;
  }

  // The setup's station and orientation from two placed targets by direction and distance.
  bool Resect(std::size_t s, const ObservationInput& first, const ObservationInput& second) {
    if (first.to == second.to) return false;
    Eigen::Vector2d p1 = Polar(first.value[kDirection], Horizontal(first));
    Eigen::Vector2d p2 = Polar(second.value[kDirection], Horizontal(second));
    Eigen::Vector2d measured = p2 - p1, placed = Offset(first.to, second.to);
    if (measured.norm() < 1e-3 || placed.norm() < 1e-3) return false;
    double orientation =
        std::atan2(placed.x(), placed.y()) - std::atan2(measured.x(), measured.y());
    state_.orientations[s] = orientation;
    state_.oriented[s] = true;
    Place(first.from, first.to, -Polar(first.value[kDirection] + orientation, Horizontal(first)));
    placedFrom_[first.from] = first.to;
    log_.push_back(fmt::format("{}: station position from targets {} and {}",
                               network_.Name(first.from), network_.Name(first.to),
                               network_.Name(second.to)));
    return true;
  }

  void PlaceHeights() {
    bool curvature = network_.HasPositions();
    for (bool changed = true; changed;) {
      changed = false;
      for (const ObservationInput& o : network_.observations) {
        if (!o.given[kDistance] || !o.given[kZenith]) continue;
        bool fromKnown = state_.heightKnown[o.from], toKnown = state_.heightKnown[o.to];
        if (fromKnown == toKnown) continue;
        double s = o.value[kDistance], z = o.value[kZenith];
        double rise = s * std::cos(z) + o.instrumentHeight - o.rodHeight;
        if (curvature)
          rise += std::pow(s * std::sin(z), 2) / (2 * network_.geocentric.SemiMajorAxis());
        int known = fromKnown ? o.from : o.to, placed = fromKnown ? o.to : o.from;
        state_.positions[placed].height =
            state_.positions[known].height + (fromKnown ? rise : -rise);
        state_.heightKnown[placed] = true;
        log_.push_back(
            fmt::format("{}: height from {}", network_.Name(placed), network_.Name(known)));
        changed = true;
      }
    }
  }

  void Unreached(const std::vector<bool>& known, const char* what) const {
    std::string names;
    for (std::size_t p = 0; p < known.size(); ++p) {
      if (known[p]) continue;
      names += (names.empty() ? "\"" : ", \"") + network_.Name(p) + "\"";
    }
    if (!names.empty()) {
      throw EngineError(fmt::format("No chain of observations reaches the {} of {}.", what, names));
    }
  }

  const Network& network_;
  std::vector<std::string>& log_;
  NetworkState state_;
  std::vector<std::vector<std::size_t>> incoming_;  // observations aiming at each point
  std::vector<int> placedFrom_;   // per point, the point it was placed from by polar, else -1
  std::vector<bool> anchored_;    // per point, placed before any step (held, the datum's)
  std::vector<bool> looseSetup_;  // per setup, oriented on a target of another chain
};

}  // namespace

NetworkState ComputeProvisionalCoordinates(const Network& network, const Datum& datum,
                                           std::vector<std::string>& log) {
  return Placement(network, datum, log).Run();
}

}  // namespace adjustengine
