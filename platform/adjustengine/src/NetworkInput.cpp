/*
 * Turns the caller's raw records into the engine's own structures and stops at the first bad value
 * with an EngineError that names it. ReadEngineFiles gives the settings object that
 * ReadEngineSettings later completes, so the file names are known before the numbers are judged.
 * ReadObservations checks its station numbers against the station count and makes them zero-based,
 * and GroupSetups then cuts the resulting list into setups and writes each record's setup index
 * back into it. The functions share no state beyond these arguments and results.
 */
#include "NetworkInput.h"

#include <cmath>

#include <fmt/format.h>

#include "EngineError.h"

namespace adjustengine {
namespace {

// A file name from the settings must stay inside the work directory.
std::string PlainFileName(const _SETTINGS& settings, TextField field, const char* what) {
  std::string name = settings.Get(field);
  // "." and ".." hold no separator, so they need tests of their own. Both slash kinds are refused
  // on every platform.
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\") != std::string::npos) {
    throw EngineError(fmt::format("The {} \"{}\" is not a plain file name.", what, name));
  }
  return name;
}

double Finite(double value, const std::string& what) {
  if (!std::isfinite(value)) throw EngineError(fmt::format("{} is not a finite number.", what));
  return value;
}

double Probability(double value, const char* what) {
  // Written as a negated range so that NaN, which fails every comparison, is refused too. The ends
  // 0 and 1 are refused as well.
  if (!(value > 0 && value < 1)) {
    throw EngineError(
        fmt::format("The significance level {} {} is not between 0 and 1.", what, value));
  }
  return value;
}

double Positive(double value, const char* what) {
  // The finiteness test is there for infinity, which would pass value > 0.
  if (!(std::isfinite(value) && value > 0)) {
    throw EngineError(fmt::format("The {} {} is not a positive number.", what, value));
  }
  return value;
}

std::string StationLabel(int number, const std::string& name) {
  return fmt::format("Station {} (\"{}\")", number, name);
}

}  // namespace

EngineSettings ReadEngineFiles(const _SETTINGS& settings) {
  EngineSettings result;
  std::string directory = settings.Get(_SETTINGS::WorkDirectory);
  if (directory.empty()) throw EngineError("The work directory is empty.");
  result.workDirectory = directory;
  result.logFileName = PlainFileName(settings, _SETTINGS::LogFileName, "log file name");
  result.errorFileName = PlainFileName(settings, _SETTINGS::ErrorFileName, "error file name");
  result.varianceFileName =
      PlainFileName(settings, _SETTINGS::VarianceFileName, "variance file name");
  return result;
}

// Fields are filled in order and the dimension is stored before it is checked, so after a throw
// `result` is only partly valid.
void ReadEngineSettings(const _SETTINGS& settings, EngineSettings& result) {
  result.dimension = settings.Get(_SETTINGS::Dimension);
  if (result.dimension < 1 || result.dimension > 3) {
    throw EngineError(fmt::format("The dimension {} is not 1, 2 or 3.", result.dimension));
  }
  result.wTestLevel = Probability(settings.Get(_SETTINGS::WTestLevel), "of the w-test");
  result.varianceTestLevel =
      Probability(settings.Get(_SETTINGS::VarianceTestLevel), "of the variance-factor test");
  result.semiMajorAxis = Positive(settings.Get(_SETTINGS::SemiMajorAxis), "semi-major axis");
  result.inverseFlattening =
      Positive(settings.Get(_SETTINGS::InverseFlattening), "inverse flattening");
}

std::vector<StationInput> ReadStations(const _STATION* stations, int32_t count) {
  if (stations == nullptr || count < 1) {
    throw EngineError(fmt::format("No stations were given (count {}).", count));
  }
  std::vector<StationInput> result(count);
  for (int32_t i = 0; i < count; ++i) {
    const _STATION& record = stations[i];
    StationInput& station = result[i];
    station.name = record.Get(_STATION::Name);
    // Numbers in messages count from 1, as the station numbers in the observation records do.
    std::string label = StationLabel(i + 1, station.name);
    station.latitude = Finite(record.Get(_STATION::Latitude), label + ": the latitude");
    station.longitude = Finite(record.Get(_STATION::Longitude), label + ": the longitude");
    station.height = Finite(record.Get(_STATION::Height), label + ": the height");
    double m0 = Finite(record.Get(_STATION::M0), label + ": M0");
    Eigen::Matrix3d q;
    // Six cofactors fill the symmetric matrix, each off-diagonal one twice. They are checked
    // before the status is looked at, so a non-finite cofactor of a free station throws too.
    q << record.Get(_STATION::Qxx), record.Get(_STATION::Qxy), record.Get(_STATION::Qxz),
        record.Get(_STATION::Qxy), record.Get(_STATION::Qyy), record.Get(_STATION::Qyz),
        record.Get(_STATION::Qxz), record.Get(_STATION::Qyz), record.Get(_STATION::Qzz);
    if (!q.allFinite()) throw EngineError(label + ": a cofactor is not a finite number.");

    // A station that is not a control point keeps its coordinates, with all held and observed
    // flags false and a zero covariance.
    if (record.Get(_STATION::Status) != _STATION::kControl) continue;
    int32_t held = record.Get(_STATION::HeldComponents);
    int32_t flags = record.Get(_STATION::ValueFlags);
    // Northing and easting count only together: with one of them missing the position is not held,
    // whatever the hold code says.
    bool position = (flags & _STATION::kNorthingGiven) && (flags & _STATION::kEastingGiven);
    bool height = (flags & _STATION::kHeightGiven) != 0;
    station.positionHeld =
        position && (held == _STATION::kHoldPosition || held == _STATION::kHoldPositionAndHeight);
    station.heightHeld =
        height && (held == _STATION::kHoldHeight || held == _STATION::kHoldPositionAndHeight);
    // Without a positive M0 the held components stay held but are fixed, not observed.
    if (m0 <= 0) continue;
    // With M0 = 0.002 and an east cofactor of 4 the variance is 4e-6 · 4 = 1.6e-5 m², a standard
    // deviation of 4 mm.
    station.covariance = m0 * m0 * q;
    // The east-north block must be positive definite to serve as a covariance. Cofactors 4 and 1
    // with 2 between them give 4 > 4, which is false, so that position stays fixed. The diagonal
    // tests are needed because two negative values also have a positive product.
    station.positionObserved =
        station.positionHeld && q(0, 0) > 0 && q(1, 1) > 0 && q(0, 0) * q(1, 1) > q(0, 1) * q(0, 1);
    station.heightObserved = station.heightHeld && q(2, 2) > 0;
  }
  return result;
}

std::vector<ObservationInput> ReadObservations(const _OBSERVATION* element0, int32_t count,
                                               int32_t stationCount) {
  // A null array is accepted when the count is 0, and the result is then empty.
  if (count < 0 || (count > 0 && element0 == nullptr)) {
    throw EngineError(fmt::format("No observation array was given (count {}).", count));
  }
  std::vector<ObservationInput> result(count);
  for (int32_t k = 0; k < count; ++k) {
    // Element 0 is skipped, so the array must hold count + 1 elements.
    const _OBSERVATION& record = element0[k + 1];
    ObservationInput& observation = result[k];
    std::string label = fmt::format("Observation {}", k + 1);
    int32_t from = record.Get(_OBSERVATION::FromStation);
    int32_t to = record.Get(_OBSERVATION::ToStation);
    // ObservationModel indexes the network's positions with these numbers without a further check,
    // so the range must be settled here.
    for (int32_t number : {from, to}) {
      if (number < 1 || number > stationCount) {
        throw EngineError(fmt::format("{}: the station number {} is not between 1 and {}.", label,
                                      number, stationCount));
      }
    }
    if (from == to) {
      throw EngineError(fmt::format("{}: station {} observes itself.", label, from));
    }
    observation.from = from - 1;
    observation.to = to - 1;
    observation.setupNumber = record.Get(_OBSERVATION::SetupNumber);
    if (observation.setupNumber < 0) {
      throw EngineError(
          fmt::format("{}: the setup number {} is negative.", label, observation.setupNumber));
    }
    observation.instrumentHeight =
        Finite(record.Get(_OBSERVATION::InstrumentHeight), label + ": the instrument height");
    observation.rodHeight = Finite(record.Get(_OBSERVATION::RodHeight), label + ": the rod height");
    // These arrays follow the order of Component, so one index c serves the flag, the value and
    // its name.
    const Field<int16_t> missing[3] = {_OBSERVATION::HzMissing, _OBSERVATION::DistanceMissing,
                                       _OBSERVATION::ZenithMissing};
    const Field<double> values[3] = {_OBSERVATION::HzAngle, _OBSERVATION::SlopeDistance,
                                     _OBSERVATION::ZenithAngle};
    const char* names[3] = {"the Hz angle", "the slope distance", "the zenith angle"};
    for (int c = 0; c < 3; ++c) {
      // The record marks what is missing, so zero means given. A missing value is not read or
      // checked and stays 0.
      observation.given[c] = record.Get(missing[c]) == 0;
      if (observation.given[c]) {
        observation.value[c] = Finite(record.Get(values[c]), label + ": " + names[c]);
      }
    }
    // Tested only when given, since a missing distance is 0 here and would be refused.
    if (observation.given[kDistance] && observation.value[kDistance] <= 0) {
      throw EngineError(fmt::format("{}: the slope distance {} is not positive.", label,
                                    observation.value[kDistance]));
    }
    const Field<double> setupSigmas[2] = {_OBSERVATION::SetupSigma1, _OBSERVATION::SetupSigma2};
    const Field<double> polarSigmas[8] = {_OBSERVATION::PolarSigma1, _OBSERVATION::PolarSigma2,
                                          _OBSERVATION::PolarSigma3, _OBSERVATION::PolarSigma4,
                                          _OBSERVATION::PolarSigma5, _OBSERVATION::PolarSigma6,
                                          _OBSERVATION::PolarSigma7, _OBSERVATION::PolarSigma8};
    // Zero is allowed: ObservationModel puts a default in place of a combined standard deviation
    // that comes out as zero.
    for (int i = 0; i < 2; ++i) {
      observation.setupSigma[i] = Finite(
          record.Get(setupSigmas[i]), fmt::format("{}: setup standard deviation {}", label, i + 1));
    }
    for (int i = 0; i < 8; ++i) {
      observation.polarSigma[i] = Finite(record.Get(polarSigmas[i]),
                                         fmt::format("{}: standard deviation {}", label, i + 1));
    }
  }
  return result;
}

// Only neighbouring records are compared, so a return to an earlier station opens a new setup:
// from-stations 1, 1, 2, 1 give the ranges [0, 2), [2, 3) and [3, 4). Instrument heights must
// match exactly.
std::vector<Setup> GroupSetups(std::vector<ObservationInput>& observations) {
  std::vector<Setup> setups;
  for (std::size_t k = 0; k < observations.size(); ++k) {
    ObservationInput& observation = observations[k];
    const ObservationInput* previous = k > 0 ? &observations[k - 1] : nullptr;
    // Two sets of directions at one station stay two setups when the caller numbers them.
    bool sameSetup = previous && observation.from == previous->from &&
                     observation.instrumentHeight == previous->instrumentHeight &&
                     observation.setupNumber == previous->setupNumber;
    // The first record has no predecessor and therefore always opens a setup, which keeps back()
    // below valid. The range starts empty and grows by one with each record.
    if (!sameSetup) setups.push_back(Setup{observation.from, k, k, false});
    Setup& setup = setups.back();
    setup.end = k + 1;
    // One direction among its records is enough to mark the whole setup.
    setup.hasDirections = setup.hasDirections || observation.given[kDirection];
    observation.setup = int(setups.size() - 1);
  }
  return setups;
}

}  // namespace adjustengine
