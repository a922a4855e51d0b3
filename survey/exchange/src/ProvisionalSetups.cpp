#include "ProvisionalSetups.h"

#include "survey/types/MeasurementContainer.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"

namespace survey {
namespace {

constexpr int32_t kCoordinateRolePlaced = 1;
constexpr int32_t kCoordinateRoleUnplaced = 0;

int32_t CoordinateRole(bool placed) {
  return placed ? kCoordinateRolePlaced : kCoordinateRoleUnplaced;
}

}  // namespace

uint32_t ProvisionalSetups::PlaceOf(IDataObjectSet* set) {
  for (size_t i = 0; i < sets_.size(); ++i)
    if (sets_[i].Get() == set) return static_cast<uint32_t>(i);
  sets_.emplace_back(set);
  return static_cast<uint32_t>(sets_.size() - 1);
}

void ProvisionalSetups::BeginSetup(Held setup, ISurveyCoordinate* coordinate, bool placed) {
  setups_.push_back({coordinate, setup, placed, sights_.size()});
}

void ProvisionalSetups::AddSight(Held measurement, ISurveyCoordinate* target, bool placed) {
  sights_.push_back({target, measurement.id, measurement.set, placed});
}

void ProvisionalSetups::EndSetup(bool keep) {
  if (keep || setups_.empty()) return;
  sights_.resize(setups_.back().firstSight);
  setups_.pop_back();
}

com::ComPtr<IDataObject> ProvisionalSetups::ObjectOf(Held measurement) const {
  com::ComPtr<IDataObject> object;
  if (measurement.set >= sets_.size() ||
      sets_[measurement.set]->ItemByID(measurement.id, object.ReleaseAndGetAddressOf()) != S_OK)
    return nullptr;
  return object;
}

bool ProvisionalSetups::AnyTargetPlaced(size_t place) const {
  const size_t end = place + 1 < setups_.size() ? setups_[place + 1].firstSight : sights_.size();
  for (size_t i = setups_[place].firstSight; i < end; ++i) {
    com::Variant easting, northing;
    if (SUCCEEDED(sights_[i].target->Easting(&easting)) &&
        SUCCEEDED(sights_[i].target->Northing(&northing)) && easting.vt == VT_R8 &&
        northing.vt == VT_R8)
      return true;
  }
  return false;
}

HRESULT ProvisionalSetups::Item(int32_t index, IPointSetup** pointSetup) {
  if (!pointSetup) return E_POINTER;
  *pointSetup = nullptr;
  if (index < 0 || static_cast<size_t>(index) >= setups_.size()) return E_INVALIDARG;
  if (index != madeIndex_) {
    // Let the last one go first, so that its objects make room for the next.
    made_ = nullptr;
    madeIndex_ = -1;
    const size_t endSight = static_cast<size_t>(index) + 1 < setups_.size()
                                ? setups_[index + 1].firstSight
                                : sights_.size();
    if (HRESULT hr = Make(setups_[index], endSight, &made_); FAILED(hr)) return hr;
    madeIndex_ = index;
  }
  return made_.CopyTo(pointSetup);
}

HRESULT ProvisionalSetups::Count(int32_t* count) {
  if (!count) return E_POINTER;
  *count = static_cast<int32_t>(setups_.size());
  return S_OK;
}

HRESULT ProvisionalSetups::Make(const Setup& setup, size_t endSight,
                                com::ComPtr<IPointSetup>* made) const {
  auto pointSetup = MakeCalcoraObject<IPointSetup>(CLSID_PointSetup);
  auto measurements = MakeCalcoraObject<IMeasurementContainer>(CLSID_MeasurementContainer);
  if (!pointSetup || !measurements) return E_UNEXPECTED;
  pointSetup->SetMeasurementContainer(measurements.Get());
  pointSetup->SetSetupCoordinate(setup.coordinate.Get(), CoordinateRole(setup.placed));
  com::ComPtr<IDataObject> object;
  if (sets_[setup.setup.set]->ItemByID(setup.setup.id, object.ReleaseAndGetAddressOf()) != S_OK)
    return E_UNEXPECTED;
  com::ComPtr<IInstrumentSetup> instrument = object.As<IInstrumentSetup>();
  if (!instrument) return E_UNEXPECTED;
  pointSetup->SetInstrumentSetup(instrument.Get(), 0);
  for (size_t i = setup.firstSight; i < endSight; ++i) {
    const Sight& sight = sights_[i];
    if (sets_[sight.set]->ItemByID(sight.id, object.ReleaseAndGetAddressOf()) != S_OK)
      return E_UNEXPECTED;
    com::ComPtr<IPolarMeasurement> polar = object.As<IPolarMeasurement>();
    if (!polar) return E_UNEXPECTED;
    measurements->Insert(-1, polar.Get(), 0, sight.target.Get(), CoordinateRole(sight.placed));
  }
  *made = std::move(pointSetup);
  return S_OK;
}

}  // namespace survey
