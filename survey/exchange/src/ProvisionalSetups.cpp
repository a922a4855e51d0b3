#include "ProvisionalSetups.h"

#include <utility>

#include "survey/types/MeasurementContainer.h"
#include "surveycore/InstrumentSetup.h"

namespace survey {
namespace {

constexpr int32_t kCoordinateRolePlaced = 1;
constexpr int32_t kCoordinateRoleUnplaced = 0;
constexpr int32_t kMeasurementRole = 0;

int32_t CoordinateRole(bool placed) {
  return placed ? kCoordinateRolePlaced : kCoordinateRoleUnplaced;
}

}  // namespace

// The measurements of one point setup, each data object fetched from its set when it is asked
// for: the method lets one go before it asks for the next, and the set hands it again.
class ProvisionalSetups::Measurements : public com::ComObject<IMeasurementContainer> {
 public:
  void Show(std::shared_ptr<const HeldObjects> held, size_t first, size_t end) {
    held_ = std::move(held);
    first_ = first;
    end_ = end;
  }

  HRESULT Count(int32_t* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<int32_t>(end_ - first_);
    return S_OK;
  }
  HRESULT Reserved1(int32_t, IUnknown**) override { return E_NOTIMPL; }
  HRESULT Reserved2(int32_t, IUnknown**) override { return E_NOTIMPL; }
  HRESULT TargetCoordinate(int32_t index, ISurveyCoordinate** target, int32_t* role) override {
    if (!target) return E_POINTER;
    *target = nullptr;
    const Sight* sight = At(index);
    if (!sight) return E_INVALIDARG;
    if (role) *role = CoordinateRole(sight->placed);
    return sight->target.CopyTo(target);
  }
  HRESULT Measurement(int32_t index, IUnknown** measurement, int32_t* role) override {
    if (!measurement) return E_POINTER;
    *measurement = nullptr;
    const Sight* sight = At(index);
    if (!sight) return E_INVALIDARG;
    if (role) *role = kMeasurementRole;
    IDataObject* object = nullptr;
    if (held_->sets[sight->set]->ItemByID(sight->id, &object) != S_OK || !object)
      return E_UNEXPECTED;
    *measurement = object;
    return S_OK;
  }
  // A view of the pass: only the pass fills it.
  HRESULT Insert(int32_t, IUnknown*, int32_t, IUnknown*, int32_t) override { return E_NOTIMPL; }
  HRESULT Remove(int32_t) override { return E_NOTIMPL; }
  HRESULT Clear() override { return E_NOTIMPL; }

 private:
  const Sight* At(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= end_ - first_) return nullptr;
    return &held_->sights[first_ + static_cast<size_t>(index)];
  }

  std::shared_ptr<const HeldObjects> held_;
  size_t first_ = 0, end_ = 0;
};

uint32_t ProvisionalSetups::PlaceOf(IDataObjectSet* set) {
  std::vector<com::ComPtr<IDataObjectSet>>& sets = held_->sets;
  for (size_t i = 0; i < sets.size(); ++i)
    if (sets[i].Get() == set) return static_cast<uint32_t>(i);
  sets.emplace_back(set);
  return static_cast<uint32_t>(sets.size() - 1);
}

void ProvisionalSetups::BeginSetup(Held setup, ISurveyCoordinate* coordinate, bool placed) {
  setups_.push_back({coordinate, setup, placed, held_->sights.size()});
}

void ProvisionalSetups::AddSight(Held measurement, ISurveyCoordinate* target, bool placed) {
  held_->sights.push_back({target, measurement.id, measurement.set, placed});
}

void ProvisionalSetups::EndSetup(bool keep) {
  if (keep || setups_.empty()) return;
  held_->sights.resize(setups_.back().firstSight);
  setups_.pop_back();
}

com::ComPtr<IDataObject> ProvisionalSetups::ObjectOf(Held measurement) const {
  com::ComPtr<IDataObject> object;
  if (measurement.set >= held_->sets.size() ||
      held_->sets[measurement.set]->ItemByID(measurement.id, object.ReleaseAndGetAddressOf()) !=
          S_OK)
    return nullptr;
  return object;
}

size_t ProvisionalSetups::EndSight(size_t place) const {
  return place + 1 < setups_.size() ? setups_[place + 1].firstSight : held_->sights.size();
}

bool ProvisionalSetups::AnyTargetPlaced(size_t place) const {
  const std::vector<Sight>& sights = held_->sights;
  for (size_t i = setups_[place].firstSight; i < EndSight(place); ++i) {
    com::Variant easting, northing;
    if (SUCCEEDED(sights[i].target->Easting(&easting)) &&
        SUCCEEDED(sights[i].target->Northing(&northing)) && easting.vt == VT_R8 &&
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
    made_ = nullptr;
    madeIndex_ = -1;
    if (HRESULT hr = Make(setups_[index], EndSight(static_cast<size_t>(index)), &made_); FAILED(hr))
      return hr;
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
  com::ComPtr<Measurements> measurements;
  if (!pointSetup || FAILED(com::MakeObject(&measurements))) return E_UNEXPECTED;
  measurements->Show(held_, setup.firstSight, endSight);
  pointSetup->SetMeasurementContainer(static_cast<IMeasurementContainer*>(measurements.Get()));
  pointSetup->SetSetupCoordinate(setup.coordinate.Get(), CoordinateRole(setup.placed));
  com::ComPtr<IDataObject> object;
  if (held_->sets[setup.setup.set]->ItemByID(setup.setup.id, object.ReleaseAndGetAddressOf()) !=
      S_OK)
    return E_UNEXPECTED;
  com::ComPtr<IInstrumentSetup> instrument = object.As<IInstrumentSetup>();
  if (!instrument) return E_UNEXPECTED;
  pointSetup->SetInstrumentSetup(instrument.Get(), 0);
  *made = std::move(pointSetup);
  return S_OK;
}

}  // namespace survey
