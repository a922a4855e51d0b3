// CAdjustmentMethod's import of the engine's results: adjusted new points into their
// coordinates, residuals and test values into result objects of the polar measurements, and the
// rejected coordinates and measurements of the statistics record into the method's lists.
//
// Heights and cofactors come back divided by the factors the loading step multiplied them by,
// so a coordinate gets them in its own units; the residuals pass through CoordUtil into the
// measurement's units; every other value stays as the engine gives it (metres, radians).
#include <algorithm>
#include <set>

#include "AdjustmentAccuracy.h"
#include "CAdjustmentMethod.h"
#include "CRejectedCoordinate.h"
#include "CRejectedPolarMeasurement.h"
#include "MeasurementEntries.h"
#include "SurveyDataConventions.h"
#include "com/ClassRegistry.h"
#include "geometry/GeometryInterfaces.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/PointSetup.h"
#include "survey/types/PointSetupContainer.h"
#include "survey/types/PolarMeasurementResults.h"
#include "survey/types/SurveyResults.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {
namespace {

using Entry = _STATISTICS::Entry;
using List = _STATISTICS::List;

// A value of the engine, empty for 0.0 where the engine gives 0.0 for none.
com::Variant NonZero(double value) {
  return value != 0.0 ? com::Variant(value) : com::Variant();
}

// Orders result objects by their value 2 as the user's locale compares variants.
template <class T>
void SortByValue2(std::vector<com::ComPtr<T>>& list, HRESULT (T::*value2)(com::Variant*)) {
  std::stable_sort(list.begin(), list.end(), [value2](const auto& a, const auto& b) {
    com::Variant left, right;
    (a.Get()->*value2)(&left);
    (b.Get()->*value2)(&right);
    return VarCmp(&left, &right, LOCALE_USER_DEFAULT, 0) == VARCMP_LT;
  });
}

}  // namespace

HRESULT CAdjustmentMethod::ExportAdjustedCoordinates() {
  if (!pointSetups_ || !projectionPoint_ || !engineSystem_) return E_FAIL;
  com::ComPtr<IPointSetupContainer> setups;
  if (HRESULT hr = GetPointSetupContainer(setups.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
  int32_t count = 0;
  if (HRESULT hr = setups->Count(&count); FAILED(hr) || count == 0) return hr;
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IPointSetup> setup;
    setups->Item(i, setup.ReleaseAndGetAddressOf());
    if (!setup) continue;
    com::ComPtr<ISurveyCoordinate> coordinate;
    int32_t role = 0;
    setup->SetupCoordinate(coordinate.ReleaseAndGetAddressOf(), &role);
    if (!coordinate) continue;
    // A point setup the run ignored (no instrument setup) may stand on a point that never
    // became a station: it is passed over as a target is.
    com::ComPtr<IInstrumentSetup> instrument;
    setup->InstrumentSetup(instrument.ReleaseAndGetAddressOf(), nullptr);
    if (FAILED(ExportAdjustedCoordinate(coordinate.Get(), role)) && instrument) return E_FAIL;
    for (const MeasurementEntry& entry : MeasurementEntries(setup.Get()))
      if (entry.target) ExportAdjustedCoordinate(entry.target.Get(), entry.targetRole);
  }
  return S_OK;
}

HRESULT CAdjustmentMethod::ExportAdjustedCoordinate(ISurveyCoordinate* coordinate, int32_t role) {
  if (!projectionPoint_) return E_FAIL;
  auto engineReference = engineSystem_.As<ISpatialReference>();
  projectionPoint_->SetSpatialReference(engineReference.Get());
  const auto found = points_.find(coordinate);
  if (found == points_.end() || found->second.station < 0 || found->second.station >= stationCount_)
    return E_FAIL;
  const _STATION& record = stations_[found->second.station];
  if (record.Get(_STATION::Status) != _STATION::kDetermined || role != 4) return S_OK;

  // In 1-D the engine determines heights only, in 2-D positions only: what it did not determine
  // keeps the coordinate's own value, empty or not.
  com::Variant value;
  double number = 0.0;
  coordinate->Easting(&value);
  bool hasPosition = ReadNumber(value, &number);
  coordinate->Northing(&value);
  hasPosition = hasPosition && ReadNumber(value, &number);
  coordinate->Height(&value);
  const bool hasHeight = ReadNumber(value, &number);
  const bool writePosition = dimension_ != 1 || hasPosition;
  const bool writeHeight = dimension_ != 2 || hasHeight;

  if (writePosition) {
    com::ComPtr<ISpatialReference> reference;
    coordinate->SpatialReference(reference.ReleaseAndGetAddressOf());
    projectionPoint_->PutCoords(record.Get(_STATION::Longitude), record.Get(_STATION::Latitude));
    if (HRESULT hr = projectionPoint_->Project(reference.Get()); FAILED(hr)) return hr;
    VARIANT_BOOL empty = VARIANT_TRUE;
    projectionPoint_->IsEmpty(&empty);
    if (empty) return E_FAIL;
    double x = 0.0, y = 0.0;
    projectionPoint_->QueryCoords(&x, &y);
    coordinate->SetEasting(x);
    coordinate->SetNorthing(y);
  }
  double positionFactor = 1.0, heightFactor = 1.0;
  GetLengthFactors(coordinate, &positionFactor, &heightFactor);
  if (writeHeight) coordinate->SetHeight(record.Get(_STATION::Height) / heightFactor);
  for (const AccuracyField& accuracy : kAccuracyFields) {
    (coordinate->*accuracy.put)(
        NonZero(record.Get(accuracy.field) / accuracy.Factor(positionFactor, heightFactor)));
  }
  return S_OK;
}

HRESULT CAdjustmentMethod::ImportAdjustmentResults() {
  if (!pointSetups_ || !observations_) return E_FAIL;
  com::ComPtr<IPolarMeasurement> scratch;
  com::ComPtr<IResidualPolarMeasurement> scratchResiduals;
  if (FAILED(com::CreateObject(CLSID_PolarMeasurement, &scratch)) ||
      FAILED(com::CreateObject(CLSID_PolarMeasurementResults, &scratchResiduals)))
    return E_UNEXPECTED;
  auto scratchResults = scratch.As<ISurveyResults>();
  if (!scratchResults) return E_UNEXPECTED;
  scratchResults->SetResults(scratchResiduals.Get());
  CoordUtil util;

  std::vector<UsedSetup> used;
  if (HRESULT hr = GetUsedSetups(&used); hr != S_OK) return SUCCEEDED(hr) ? S_OK : hr;
  int32_t k = 1;
  for (const UsedSetup& entry : used) {
    for (const MeasurementEntry& measurement : MeasurementEntries(entry.setup.Get())) {
      const com::ComPtr<IPolarMeasurement>& polar = measurement.polar;
      if (!polar || skipped_.count(polar.Get())) continue;
      if (k == observationCount_ + 1) return E_UNEXPECTED;
      const _OBSERVATION& record = observations_[k++];
      auto results = polar.As<ISurveyResults>();
      if (!results) continue;
      com::ComPtr<IUnknown> made;
      if (FAILED(com::CreateObject(CLSID_PolarMeasurementResults, &made)) ||
          FAILED(results->SetResults(made.Get())))
        return E_FAIL;

      // Record components: 0 Hz angle, 1 slope distance, 2 zenith angle.
      scratchResiduals->SetHzAngleResidual(record.Get(_OBSERVATION::Residual[0]));
      scratchResiduals->SetVAngleResidual(record.Get(_OBSERVATION::Residual[2]));
      scratchResiduals->SetSlopeDistanceResidual(record.Get(_OBSERVATION::Residual[1]));
      scratchResiduals->SetRodHeightResidual(com::Variant());
      util.ConvertMeasurementResults(scratch.Get(), polar.Get());
      if (auto w = made.As<IWTestPolarMeasurement>()) {
        w->SetHzAngleWTest(double(record.Get(_OBSERVATION::WTest[0])));
        w->SetVAngleWTest(double(record.Get(_OBSERVATION::WTest[2])));
        w->SetSlopeDistanceWTest(double(record.Get(_OBSERVATION::WTest[1])));
        w->SetRodHeightWTest(com::Variant());
      }
      if (auto t = made.As<IAdjustmentValueTTest>()) t->SetTTest(record.Get(_OBSERVATION::TTest));
      if (auto r = made.As<IRedundancyPolarMeasurement>()) {
        r->SetHzAngleRedundancy(double(record.Get(_OBSERVATION::Redundancy[0])));
        r->SetVAngleRedundancy(double(record.Get(_OBSERVATION::Redundancy[2])));
        r->SetSlopeDistanceRedundancy(double(record.Get(_OBSERVATION::Redundancy[1])));
        r->SetRodHeightRedundancy(com::Variant());
      }
      if (auto e = made.As<IRelativeErrorEllipse>()) {
        e->SetEllipseValue1(record.Get(_OBSERVATION::RelativeEllipse[0]));
        e->SetEllipseValue2(record.Get(_OBSERVATION::RelativeEllipse[1]));
        e->SetEllipseValue3(record.Get(_OBSERVATION::RelativeEllipse[2]));
        e->SetEllipseValue4(record.Get(_OBSERVATION::RelativeEllipse[3]));
      }
    }
  }
  return S_OK;
}

HRESULT CAdjustmentMethod::AddRejectedCoordinate(const Entry& entry, bool longEntry) {
  // Numbers outside the station list name no coordinate.
  if (entry.number < 1 || entry.number > stationList_.size()) return S_FALSE;
  com::ComPtr<CRejectedCoordinate> rejected;
  if (FAILED(com::MakeObject(&rejected))) return E_UNEXPECTED;
  rejected->SetCoordinate(stationList_[entry.number - 1].Get());
  rejected->SetRejectionValues(entry.values[0], entry.values[1]);
  if (longEntry) {
    rejected->SetComponentValue(1, entry.values[2]);
    rejected->SetComponentValue(2, entry.values[3]);
    if (entry.kind == 3) rejected->SetComponentValue(3, entry.values[4]);
  } else if (entry.kind >= 0 && entry.kind <= 2) {
    rejected->SetComponentValue(entry.kind + 1, entry.values[2]);
  }
  rejectedCoordinates_.push_back(rejected.Get());
  return S_OK;
}

HRESULT CAdjustmentMethod::ImportRejectedObservations() {
  const auto entries = [this](List list) {
    std::vector<Entry> read;
    for (std::size_t i = 0; i < _STATISTICS::kEntries; ++i) {
      const Entry entry = statistics_.GetEntry(list, i);
      // Point lists end at an entry with neither number nor kind, the observations' at one
      // without either.
      const bool end = list == List::Observation ? entry.number == 0 || entry.kind == 0
                                                 : entry.number == 0 && entry.kind == 0;
      if (end) break;
      read.push_back(entry);
    }
    return read;
  };
  const std::vector<Entry> shortEntries = entries(List::ShortPoint);
  const std::vector<Entry> longEntries = entries(List::LongPoint);
  // Searched for a station, the long list ends at the first entry without number or kind.
  std::size_t searched = 0;
  while (searched < longEntries.size() && longEntries[searched].number != 0 &&
         longEntries[searched].kind != 0)
    ++searched;

  rejectedCoordinates_.clear();
  // A long entry that outranks several short entries of its station is listed once.
  std::set<std::size_t> listedLong;
  for (const Entry& a : shortEntries) {
    bool outranked = false;
    for (std::size_t b = 0; b < searched; ++b) {
      const Entry& candidate = longEntries[b];
      if (candidate.number != a.number || !(a.values[1] < candidate.values[1])) continue;
      outranked = true;
      if (listedLong.insert(b).second)
        if (FAILED(AddRejectedCoordinate(candidate, true))) return E_UNEXPECTED;
    }
    if (!outranked && FAILED(AddRejectedCoordinate(a, false))) return E_UNEXPECTED;
  }
  for (const Entry& b : longEntries) {
    const bool hasShort = std::any_of(shortEntries.begin(), shortEntries.end(),
                                      [&](const Entry& a) { return a.number == b.number; });
    if (!hasShort && FAILED(AddRejectedCoordinate(b, true))) return E_UNEXPECTED;
  }
  SortByValue2(rejectedCoordinates_, &IRejectedCoordinate::RejectionValue2);

  rejectedMeasurements_.clear();
  for (const Entry& c : entries(List::Observation)) {
    if (c.number < 1 || c.number > observationList_.size()) continue;
    const ObservationEntry& observation = observationList_[c.number - 1];
    com::ComPtr<CRejectedPolarMeasurement> rejected;
    if (FAILED(com::MakeObject(&rejected))) return E_UNEXPECTED;
    rejected->SetPointSetup(observation.setup.Get());
    rejected->SetMeasurement(observation.measurement.Get(), observation.target.Get());
    rejected->SetRejectionValues(c.values[0], c.values[1]);
    if (c.kind == 1) rejected->SetHzAngleValue(c.values[2]);
    if (c.kind == 3) rejected->SetVAngleValue(c.values[2]);
    if (c.kind == 2) rejected->SetSlopeDistanceValue(c.values[2]);
    rejectedMeasurements_.push_back(rejected.Get());
  }
  SortByValue2(rejectedMeasurements_, &IRejectedPolarMeasurement::RejectionValue2);
  return S_OK;
}

}  // namespace survey
