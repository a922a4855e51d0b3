// Notation: Hz the reduced direction, V the face I zenith angle, S the slope distance, rh the rod
// height, ih the instrument height, e the elevation of the sight, d a horizontal distance.
#include "TieShotReduction.h"

#include <cmath>
#include <numbers>

#include "CoordUtil.h"
#include "SurveyDataConventions.h"
#include "TieShots.h"
#include "ValueFlags.h"
#include "VerticalAngle.h"
#include "com/ClassRegistry.h"
#include "survey/common/Azimuth.h"
#include "survey/types/CoordinateConversion.h"
#include "survey/types/CorrectionContainer.h"
#include "survey/types/GridMeasurement.h"
#include "survey/types/ObservationCorrection.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {
namespace {

using StationSolver::kUndefined;

// These three together let the conversion reduce a shot; a rod height is not demanded.
constexpr int32_t kFullTieShot = kHzAngleGiven | kVAngleGiven | kSlopeDistanceGiven;

// The mean of directions as angles: the differences from the first reading, each in (-pi, pi],
// averaged and wrapped into [0, 2 pi). Readings that do not straddle zero give their plain mean.
class DirectionMean {
 public:
  void Add(double direction) {
    if (count_ == 0) first_ = direction;
    // The first reading is the reference and adds a difference of 0 itself.
    sum_ += AngleWithinHalfTurn(direction - first_);
    ++count_;
  }
  double Mean() const {
    if (count_ == 0) return kUndefined;
    // Readings 6.2 and 0.1 differ by -6.1, wrapped to 0.1832; the mean is 6.2 + 0.0916 = 6.2916,
    // wrapped to 0.0084. A plain mean would give 3.15, nearly the opposite direction.
    double mean = first_ + sum_ / count_;
    while (mean < 0.0) mean += kFullCircle;
    while (mean >= kFullCircle) mean -= kFullCircle;
    return mean;
  }

 private:
  double first_ = 0.0, sum_ = 0.0;
  int count_ = 0;
};

struct Shot {
  double hz = 0.0, v = 0.0, s = 0.0, rod = 0.0;
  int32_t flags = 0;
  // True only when all of `bits` are set, not just some of them.
  bool Has(int32_t bits) const { return (flags & bits) == bits; }
};

}  // namespace

// Without kHeightGiven the value in `height` is ignored: the record gets the undefined number and
// a 0 as its last field.
StationSolver::SolverTiePoint TiePointRecord(double easting, double northing, double height,
                                             int32_t flags) {
  const bool heightKnown = flags & kHeightGiven;
  return {easting, northing, heightKnown ? height : kUndefined, heightKnown ? 1 : 0};
}

TieShotReduction::TieShotReduction(CoordUtil& util) : util_(util) {}

TieShotReduction::~TieShotReduction() = default;

// Must succeed before the other methods are used, since they work with the conversion,
// corrections, grid measurement and instrument height taken here. A correction container given to
// the conversion later, as MoveProvisionalStation does, reaches `corrections_` only through
// another Begin.
HRESULT TieShotReduction::Begin(IPolarToGrid* conversion) {
  if (!conversion) return E_INVALIDARG;
  conversion_ = conversion;
  com::ComPtr<ICoordinateConversion> owner;
  if (FAILED(conversion->QueryInterface(ICoordinateConversion::kIid,
                                        owner.ReleaseAndGetVoidAddress())))
    return E_UNEXPECTED;
  com::ComPtr<ICorrectionContainer> container;
  owner->CorrectionContainer(container.ReleaseAndGetAddressOf());
  corrections_ = container ? container.As<IObservationCorrection>() : nullptr;
  if (FAILED(com::CreateObject(CLSID_GridMeasurement, &grid_))) return E_UNEXPECTED;

  // Reset first, so that a height from an earlier Begin does not stay when this conversion has no
  // instrument.
  instrumentHeight_ = 0.0;
  com::ComPtr<IInstrumentSetup> instrument;
  conversion->InstrumentSetup(instrument.ReleaseAndGetAddressOf());
  if (instrument) {
    com::Variant height;
    instrument->InstrumentHeight(&height);
    if (ReadNumber(height, &instrumentHeight_))
      util_.ConvertInstrumentHeight(instrument.Get(), &instrumentHeight_);
    else
      instrumentHeight_ = 0.0;
  }
  return S_OK;
}

// Direction and distance are averaged separately, over the shots that give each. Of three shots
// with Hz, one lacking its slope distance, the direction rests on three and the distance on two.
// Without a usable shot the value is undefined.
HRESULT TieShotReduction::DirectionAndDistance(const TiePoint& point,
                                               StationSolver::SolverObservation* record,
                                               bool* shotWithoutHz) {
  DirectionMean directions;
  double distanceSum = 0.0;
  int distances = 0;
  for (const auto& measurement : point.shots) {
    Shot shot;
    if (HRESULT hr = util_.GetPolarValues(measurement.Get(), &shot.hz, &shot.v, &shot.s, &shot.rod,
                                          &shot.flags);
        FAILED(hr))
      return hr;
    double correction = 0.0;
    if (corrections_ && SUCCEEDED(corrections_->HzAngleCorrection(&correction)))
      shot.hz += correction;
    if (!shot.Has(kHzAngleGiven)) {
      // The pointer chooses the behaviour. Given one, the first shot without Hz sets it and ends
      // the method with S_OK, `record` untouched; with null the shot is passed over. It is not set
      // to false here, so the caller must do that beforehand.
      if (shotWithoutHz) {
        *shotWithoutHz = true;
        return S_OK;
      }
      continue;
    }
    directions.Add(shot.hz);
    if (!shot.Has(kFullTieShot)) continue;
    // The grid measurement and the distance read below belong to the measurement set here, so the
    // order of set, convert and read must stay.
    conversion_->SetPolarMeasurement(measurement.Get());
    if (HRESULT hr = conversion_->GetGridMeasurement(grid_.Get()); FAILED(hr)) return hr;
    double distance = 0.0;
    if (SUCCEEDED(conversion_->HorizontalDistance(&distance))) {
      distanceSum += distance;
      ++distances;
    }
  }
  record->direction = directions.Mean();
  record->distance = distances > 0 ? distanceSum / distances : kUndefined;
  return S_OK;
}

// Gives sums and a count, not means. A full shot takes its height difference from the conversion;
// one with V and rod height but not full takes it from the angle and the distance between the
// coordinates. The length sum therefore mixes slope and horizontal distances. On a failure the
// sums hold the shots before it.
HRESULT TieShotReduction::HeightDifferencesOf(const TiePoint& point, double stationEasting,
                                              double stationNorthing,
                                              HeightDifferences* differences) {
  *differences = HeightDifferences{};
  for (const auto& measurement : point.shots) {
    Shot shot;
    if (HRESULT hr = util_.GetPolarValues(measurement.Get(), &shot.hz, &shot.v, &shot.s, &shot.rod,
                                          &shot.flags);
        FAILED(hr))
      return hr;
    if (!shot.Has(kVAngleGiven)) continue;
    double easting = 0.0, northing = 0.0, height = 0.0;
    int32_t targetFlags = 0;
    // Read ahead of the choice below, so a target that cannot be read ends the method even for a
    // full shot, which does not use these values.
    if (HRESULT hr = util_.GetCoordinateValues(point.target.Get(), &easting, &northing, &height,
                                               &targetFlags);
        FAILED(hr))
      return hr;
    if (shot.Has(kFullTieShot)) {
      conversion_->SetPolarMeasurement(measurement.Get());
      if (HRESULT hr = conversion_->GetGridMeasurement(grid_.Get()); FAILED(hr)) return hr;
      com::Variant deltaHeight;
      // A shot without a numeric height difference is left out of both sums and the count, which
      // keeps them in step.
      if (SUCCEEDED(grid_->DeltaHeight(&deltaHeight)) && deltaHeight.vt == VT_R8) {
        differences->lengthSum += shot.s;
        differences->heightSum += deltaHeight.dblVal;
        ++differences->count;
      }
      // A full shot does not fall back to the angle alone, even when its height difference could
      // not be had.
      continue;
    }
    // Without a rod height the sight's foot is unknown, as the grid measurement has it.
    if (!shot.Has(kRodHeightGiven)) continue;
    // The distance comes from the coordinates, so this result depends on how good the station
    // position passed in is.
    const double d = std::hypot(easting - stationEasting, northing - stationNorthing);
    double correction = 0.0;
    if (corrections_ && SUCCEEDED(corrections_->VAngleCorrection(&correction)))
      shot.v += correction;
    // The correction applies to the measured angle, so it is added before the change to an
    // elevation.
    VerticalAngleToElevation(measurement.Get(), &shot.v);
    differences->lengthSum += d;
    // With d = 100, an elevation of 0.05, an instrument height of 1.6 and a rod height of 2.0 this
    // adds 5.004 + 1.6 - 2.0 = 4.604.
    differences->heightSum += std::tan(shot.v) * d + instrumentHeight_ - shot.rod;
    ++differences->count;
  }
  return S_OK;
}

}  // namespace survey
