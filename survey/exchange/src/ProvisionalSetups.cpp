/*
 * Keeps point setups and their sights as plain records and builds COM point setups from them one
 * at a time, on request. A setup is recorded by BeginSetup, then its AddSight calls, then
 * EndSetup, which keeps it or takes it back; kept ones can later lose sights or heights, or be
 * dropped whole. Item turns a record into a point setup whose measurement container reads the
 * sights, sets, units and point views that it shares with this object through held_. Methods that
 * change a record also forget the point setup made last, so that the next Item call builds from
 * the new state.
 */
#include "ProvisionalSetups.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>

#include "survey/common/PolarReadings.h"
#include "survey/types/MeasurementContainer.h"
#include "survey/types/PolarMeasurementUnitDef.h"
#include "survey/types/ProvisionalSights.h"
#include "surveycore/InstrumentSetup.h"
#include "surveycore/PolarMeasurement.h"

namespace survey {
namespace {

constexpr int32_t kCoordinateRolePlaced = 1;
constexpr int32_t kCoordinateRoleUnplaced = 0;
constexpr int32_t kMeasurementRole = 0;

int32_t CoordinateRole(bool placed) {
  return placed ? kCoordinateRolePlaced : kCoordinateRoleUnplaced;
}

}  // namespace

// A measurement data object as the method reads it: the values its own, the units those its
// set gave when first asked. Every other interface is the data object's.
class ProvisionalSetups::MeasurementView final
    : public com::ComObject<IPolarMeasurement, IPolarMeasurementUnitDef> {
 public:
  // Must come before any other call, and again after Forget, since the forwarding methods use
  // polar_ without a check.
  void Show(com::ComPtr<IPolarMeasurement> polar, std::shared_ptr<const SetUnits> units) {
    polar_ = std::move(polar);
    units_ = std::move(units);
  }
  // Lets the data object go, so that its set may hand it again.
  void Forget() { polar_ = nullptr; }

  HRESULT SetHzAngle(const com::Variant& v) override { return polar_->SetHzAngle(v); }
  HRESULT HzAngle(com::Variant* v) override { return polar_->HzAngle(v); }
  HRESULT SetVAngle(const com::Variant& v) override { return polar_->SetVAngle(v); }
  HRESULT VAngle(com::Variant* v) override { return polar_->VAngle(v); }
  HRESULT SetSlopeDistance(const com::Variant& v) override { return polar_->SetSlopeDistance(v); }
  HRESULT SlopeDistance(com::Variant* v) override { return polar_->SlopeDistance(v); }
  HRESULT SetRodHeight(const com::Variant& v) override { return polar_->SetRodHeight(v); }
  HRESULT RodHeight(com::Variant* v) override { return polar_->RodHeight(v); }
  HRESULT SetHzAngleType(int32_t type) override { return polar_->SetHzAngleType(type); }
  HRESULT HzAngleType(int32_t* type) override { return polar_->HzAngleType(type); }
  HRESULT SetVAngleType(int32_t type) override { return polar_->SetVAngleType(type); }
  HRESULT VAngleType(int32_t* type) override { return polar_->VAngleType(type); }
  HRESULT SetDate(const com::Variant& v) override { return polar_->SetDate(v); }
  HRESULT Date(com::Variant* v) override { return polar_->Date(v); }
  HRESULT CopyFrom(IPolarMeasurement* other) override { return polar_->CopyFrom(other); }

  // The numbers 0 to 3 must keep the order in which UnitsOf fills SetUnits: horizontal angle,
  // vertical angle, slope distance, rod height.
  HRESULT HzAngleUnit(IScalarReference** unit) override { return Give(0, unit); }
  HRESULT VAngleUnit(IScalarReference** unit) override { return Give(1, unit); }
  HRESULT SlopeDistanceUnit(IScalarReference** unit) override { return Give(2, unit); }
  HRESULT RodHeightUnit(IScalarReference** unit) override { return Give(3, unit); }

 protected:
  // An interface got this way belongs to the data object itself, so it stays with that object when
  // the view moves on to another measurement.
  HRESULT QueryFallback(REFIID iid, void** ppv) override {
    return polar_->QueryInterface(iid, ppv);
  }

 private:
  // Repeats the result the set's getter returned when first asked, along with the unit, so a
  // caller sees the same failure or success as from the data object.
  HRESULT Give(int which, IScalarReference** unit) const {
    if (!unit) return E_POINTER;
    units_->units[which].CopyTo(unit);
    return units_->results[which];
  }

  com::ComPtr<IPolarMeasurement> polar_;
  std::shared_ptr<const SetUnits> units_;
};

// The measurements of one point setup, each data object fetched from its set when it is asked
// for: the method lets one go before it asks for the next, and the set hands it again.
class ProvisionalSetups::Measurements
    : public com::ComObject<IMeasurementContainer, IProvisionalSights> {
 public:
  // The sights from `first` to `end`; where some are dropped, the others only. Where
  // `heightsDropped`, they give no heights.
  void Show(std::shared_ptr<HeldObjects> held, size_t first, size_t end, bool sightsDropped,
            bool heightsDropped) {
    // The range is half open and counts in sight cells, not within the setup. With first 10, end
    // 14 and sight 12 dropped, kept_ becomes 10, 11, 13, so Size gives 3 and index 2 reads cell
    // 13; unfiltered, index 2 would read cell 12.
    held_ = std::move(held);
    heightsDropped_ = heightsDropped;
    first_ = first;
    end_ = end;
    kept_.clear();
    filtered_ = sightsDropped;
    // Without drops no list is needed, because the places follow from first_ alone.
    if (!sightsDropped) return;
    for (size_t i = first; i < end; ++i)
      if (!held_->sights.Get(i).dropped) kept_.push_back(i);
  }

  HRESULT Count(int32_t* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<int32_t>(Size());
    return S_OK;
  }
  HRESULT Reserved1(int32_t, IUnknown**) override { return E_NOTIMPL; }
  HRESULT Reserved2(int32_t, IUnknown**) override { return E_NOTIMPL; }
  HRESULT TargetCoordinate(int32_t index, ISurveyCoordinate** target, int32_t* role) override {
    if (!target) return E_POINTER;
    *target = nullptr;
    // The sight comes back as a copy, so nothing here points into the cells while the view is
    // being made.
    const std::optional<Sight> sight = At(index);
    if (!sight) return E_INVALIDARG;
    if (role) *role = CoordinateRole(sight->placed);
    com::ComPtr<ISurveyCoordinate> view = held_->views.ViewOf(sight->target);
    if (!view) return E_UNEXPECTED;
    *target = view.Detach();
    return S_OK;
  }
  HRESULT Measurement(int32_t index, IUnknown** measurement, int32_t* role) override {
    if (!measurement) return E_POINTER;
    *measurement = nullptr;
    const std::optional<Sight> sight = At(index);
    if (!sight) return E_INVALIDARG;
    if (role) *role = kMeasurementRole;
    // The view handed out last, when nobody holds it any more, shows the next one; its data
    // object goes first, so that the set hands it again.
    if (view_ && view_->AddRef() == 2) {
      // AddRef returns the new count, so 2 means that view_ held the only reference. This Release
      // undoes the probe.
      view_->Release();
      view_->Forget();
    } else if (view_) {
      view_->Release();
      // Somebody still holds the view and must go on seeing the same measurement, so it is left to
      // them and a new one is made below.
      view_ = nullptr;
    }
    com::ComPtr<IDataObject> object = ObjectOf(*sight);
    if (!object) return E_UNEXPECTED;
    const std::shared_ptr<SetUnits>& units = UnitsOf(sight->set, object.Get());
    // Where the set's measurements offer no unit interface there is nothing to stand in for, and
    // the data object itself is handed out.
    com::ComPtr<IPolarMeasurement> polar = units->given ? object.As<IPolarMeasurement>() : nullptr;
    if (!polar) {
      *measurement = object.Detach();
      return S_OK;
    }
    if (!view_ && FAILED(com::MakeObject(&view_))) return E_UNEXPECTED;
    view_->Show(std::move(polar), units);
    *measurement = static_cast<IPolarMeasurement*>(view_.Get());
    // This is the caller's reference. With view_'s own it makes 2, so the probe in the next call
    // gives 3 while the caller still holds the view.
    view_->AddRef();
    return S_OK;
  }
  // IProvisionalSights: what the method reads of the measurement the view would show.
  HRESULT ReadSight(int32_t index, int32_t* targetPlace, PolarReadings* readings) override {
    if (!targetPlace || !readings) return E_POINTER;
    const std::optional<Sight> sight = At(index);
    if (!sight) return E_INVALIDARG;
    com::ComPtr<IDataObject> object = ObjectOf(*sight);
    if (!object) return E_UNEXPECTED;
    const std::shared_ptr<SetUnits>& units = UnitsOf(sight->set, object.Get());
    com::ComPtr<IPolarMeasurement> polar = object.As<IPolarMeasurement>();
    // S_FALSE tells that the object is no polar measurement; both outputs are left untouched.
    if (!polar) return S_FALSE;
    *targetPlace = static_cast<int32_t>(sight->target);
    // The values come before the units, as the loop below gives a unit only where given[i] says a
    // value was read. Index i must mean the same value in the readings as in SetUnits.
    ReadPolarValues(polar.Get(), readings);
    readings->givesHeight = !sight->heightDropped;
    readings->hasUnits = units->given;
    for (int i = 0; i < PolarReadings::kValueCount; ++i)
      readings->units[i] = units->given && readings->given[i] ? units->units[i].Get() : nullptr;
    // Reset first, so that readings used again for another sight do not keep the offsets flag of
    // the last one.
    readings->hasOffsets = false;
    if (units->offsets)
      if (auto offsets = object.As<IPolarMeasurementOffsets>())
        ReadPolarOffsets(offsets.Get(), readings);
    return S_OK;
  }

  // S_FALSE is a success code too, so callers must compare the result with S_OK; SUCCEEDED would
  // hold in both cases.
  HRESULT GivesHeights() override { return heightsDropped_ ? S_FALSE : S_OK; }

  // A view of the pass: only the pass fills it.
  HRESULT Insert(int32_t, IUnknown*, int32_t, IUnknown*, int32_t) override { return E_NOTIMPL; }
  HRESULT Remove(int32_t) override { return E_NOTIMPL; }
  HRESULT Clear() override { return E_NOTIMPL; }

 private:
  size_t Size() const { return filtered_ ? kept_.size() : end_ - first_; }
  std::optional<Sight> At(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= Size()) return std::nullopt;
    const auto at = static_cast<size_t>(index);
    return held_->sights.Get(filtered_ ? kept_[at] : first_ + at);
  }

  // The measurement data object of a sight; null when its set has none.
  com::ComPtr<IDataObject> ObjectOf(const Sight& sight) const {
    com::ComPtr<IDataObject> object;
    // Only S_OK counts as found; a success code such as S_FALSE is treated as no object.
    if (held_->sets[sight.set]->ItemByID(sight.id, object.ReleaseAndGetAddressOf()) != S_OK)
      return nullptr;
    return object;
  }

  // The units of the set at `place`, read of `measurement` when they are not yet.
  const std::shared_ptr<SetUnits>& UnitsOf(uint32_t place, IDataObject* measurement) {
    // The reference points into a vector that PlaceOf extends, so it must not be kept across a
    // call that adds a set.
    std::shared_ptr<SetUnits>& units = held_->units[place];
    if (units->read) return units;
    // Set before asking, so that a set without units is not asked again. The first measurement
    // read speaks for its whole set.
    units->read = true;
    const com::ComPtr<IDataObject> object(measurement);
    units->offsets = static_cast<bool>(object.As<IPolarMeasurementOffsets>());
    com::ComPtr<IPolarMeasurementUnitDef> given = object.As<IPolarMeasurementUnitDef>();
    if (!given) return units;
    units->given = true;
    using U = IPolarMeasurementUnitDef;
    // This order fixes the indexes that the unit getters of MeasurementView pass to Give.
    const std::array gets{&U::HzAngleUnit, &U::VAngleUnit, &U::SlopeDistanceUnit,
                          &U::RodHeightUnit};
    for (size_t i = 0; i < gets.size(); ++i)
      units->results[i] = (given.Get()->*gets[i])(units->units[i].ReleaseAndGetAddressOf());
    return units;
  }

  // Shared ownership lets a point setup still held by a caller read its sights after the pass has
  // let it go.
  std::shared_ptr<HeldObjects> held_;
  size_t first_ = 0, end_ = 0;
  bool filtered_ = false;  // some sights are dropped
  bool heightsDropped_ = false;
  std::vector<size_t> kept_;  // then the places of the others
  com::ComPtr<MeasurementView> view_;
};

// Finds a set by its interface pointer or adds it at the end. The third different set gets place
// 2, and asking for it again gives 2.
uint32_t ProvisionalSetups::PlaceOf(IDataObjectSet* set) {
  std::vector<com::ComPtr<IDataObjectSet>>& sets = held_->sets;
  for (size_t i = 0; i < sets.size(); ++i)
    if (sets[i].Get() == set) return static_cast<uint32_t>(i);
  sets.emplace_back(set);
  // Sets and units grow together, since one place indexes both.
  held_->units.push_back(std::make_shared<SetUnits>());
  return static_cast<uint32_t>(sets.size() - 1);
}

// Only the first sight is stored; the end follows from the next setup's start. A setup's sights
// must therefore be added before the next setup begins.
void ProvisionalSetups::BeginSetup(Held setup, uint32_t row, bool placed) {
  Setup begun{row, setup, placed};
  begun.firstSight = held_->sightCount;
  setups_.push_back(begun);
}

void ProvisionalSetups::AddSight(Held measurement, uint32_t target, bool placed) {
  // A setup forgotten leaves its sights' cells to the next ones.
  size_t& count = held_->sightCount;
  held_->sights.Reach(count);
  // The whole cell is written, with both drop flags false, so a cell left by a forgotten setup
  // passes nothing on.
  held_->sights.Set(count++, {target, measurement.id, measurement.set, placed, false, false});
}

// Call it right after AddSight, within a begun setup: it marks the newest sight of the newest
// setup. EndSetup takes back one mark at most, so a setup should have no more than one.
void ProvisionalSetups::MarkAzimuthSight(double azimuth) {
  azimuthSights_.push_back({setups_.size() - 1, held_->sightCount - 1, azimuth});
}

// Gives a waiting sight its target and ends the wait. Erasing moves later entries down: after
// which = 1, the entry at 2 is found at 1, so a caller looping over them must allow for that.
void ProvisionalSetups::SightAlongAzimuth(size_t which, uint32_t target) {
  // Copied, because the entry is erased below.
  const AzimuthSight waiting = azimuthSights_[which];
  Sight sight = held_->sights.Get(waiting.index);
  sight.target = target;
  sight.placed = true;
  held_->sights.Set(waiting.index, sight);
  azimuthSights_.erase(azimuthSights_.begin() + static_cast<std::ptrdiff_t>(which));
  made_ = nullptr;
  madeIndex_ = -1;
}

// Here place is the setup's position in setups_, while index is the sight's cell among all sights,
// not its number within the setup.
void ProvisionalSetups::DropSight(size_t place, size_t index) {
  Sight sight = held_->sights.Get(index);
  sight.dropped = true;
  held_->sights.Set(index, sight);
  // Makes Show build its list of kept sights. That list is fixed when the container is made, so
  // one already handed out does not lose the sight.
  setups_[place].sightsDropped = true;
  made_ = nullptr;
  madeIndex_ = -1;
}

// The setup's sightsDropped stays set. With no sight dropped any more, the list of kept sights
// simply holds them all.
void ProvisionalSetups::RestoreSight(size_t index) {
  Sight sight = held_->sights.Get(index);
  sight.dropped = false;
  held_->sights.Set(index, sight);
  Changed();
}

// The sight stays in the container and still counts; ReadSight then reports it with givesHeight
// false.
void ProvisionalSetups::DropSightHeight(size_t index) {
  Sight sight = held_->sights.Get(index);
  sight.heightDropped = true;
  held_->sights.Set(index, sight);
  Changed();
}

// A kept setup that places nothing stays in setups_ but gets no index in Item. Places are appended
// in rising order, which the binary search in Drop relies on.
void ProvisionalSetups::EndSetup(bool keep, bool places) {
  if (setups_.empty()) return;
  if (keep) {
    if (places) given_.push_back(static_cast<uint32_t>(setups_.size() - 1));
    return;
  }
  // Takes the sights back by count alone. If the setup began at 40 and added five, the count falls
  // from 45 to 40 and the next sight overwrites cell 40. This and the check on marks need the
  // setup still in place, so it is popped last.
  held_->sightCount = setups_.back().firstSight;
  if (!azimuthSights_.empty() && azimuthSights_.back().place == setups_.size() - 1)
    azimuthSights_.pop_back();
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

// With setups starting at 0, 4 and 9 and 12 sights in all, place 1 ends at 9 and the last setup at
// 12.
size_t ProvisionalSetups::EndSight(size_t place) const {
  return place + 1 < setups_.size() ? setups_[place + 1].firstSight : held_->sightCount;
}

// Looks at the point's present state, not at the placed flag stored with the sight, so positions
// given through SetPointPosition count.
bool ProvisionalSetups::AnyTargetPlaced(size_t place) const {
  const ProvisionalPoints& points = held_->views.Points();
  for (size_t i = setups_[place].firstSight; i < EndSight(place); ++i)
    if (const Sight sight = held_->sights.Get(i);
        !sight.dropped && points.Get(sight.target).hasPosition)
      return true;
  return false;
}

void ProvisionalSetups::DropHeights(size_t place) {
  // The container copies this flag when it is made, so the setup made last has to be built again.
  setups_[place].heightsDropped = true;
  made_ = nullptr;
  madeIndex_ = -1;
}

// The record stays in setups_, because marks and EndSight go by places there. Only its entry in
// given_ goes, which moves later indexes down: with 0, 2, 5 given, dropping place 2 makes Item(1)
// hand out place 5.
void ProvisionalSetups::Drop(size_t place) {
  if (setups_[place].dropped) return;
  setups_[place].dropped = true;
  if (auto given = std::lower_bound(given_.begin(), given_.end(), static_cast<uint32_t>(place));
      given != given_.end() && *given == place)
    given_.erase(given);
  made_ = nullptr;
  madeIndex_ = -1;
}

HRESULT ProvisionalSetups::Item(int32_t index, IPointSetup** pointSetup) {
  if (!pointSetup) return E_POINTER;
  *pointSetup = nullptr;
  if (index < 0 || static_cast<size_t>(index) >= given_.size()) return E_INVALIDARG;
  // Asking again for the same index gives the same object. -1 matches no valid index, so it forces
  // a new one.
  if (index != madeIndex_) {
    // The old setup is released before the next is made. If making fails, the index stays -1 and a
    // later call tries again.
    made_ = nullptr;
    madeIndex_ = -1;
    const size_t place = given_[index];
    if (HRESULT hr = Make(setups_[place], EndSight(place), &made_); FAILED(hr)) return hr;
    madeIndex_ = index;
  }
  return made_.CopyTo(pointSetup);
}

HRESULT ProvisionalSetups::Count(int32_t* count) {
  if (!count) return E_POINTER;
  *count = static_cast<int32_t>(given_.size());
  return S_OK;
}

HRESULT ProvisionalSetups::PointCount(int32_t* count) {
  if (!count) return E_POINTER;
  *count = static_cast<int32_t>(held_->views.Points().size());
  return S_OK;
}

// A place here is the same number that ReadSight gives as targetPlace.
HRESULT ProvisionalSetups::PointValues(int32_t place, ProvisionalPointValues* values) {
  if (!values) return E_POINTER;
  const ProvisionalPoints& points = held_->views.Points();
  if (place < 0 || static_cast<size_t>(place) >= points.size()) return E_INVALIDARG;
  *values = points.Get(static_cast<uint32_t>(place)).Values();
  return S_OK;
}

HRESULT ProvisionalSetups::SetPointPosition(int32_t place, double easting, double northing,
                                            const double* height) {
  ProvisionalPoints& points = held_->views.Points();
  if (place < 0 || static_cast<size_t>(place) >= points.size()) return E_INVALIDARG;
  ProvisionalPoints::Point point = points.Get(static_cast<uint32_t>(place));
  point.easting = easting;
  point.northing = northing;
  point.hasPosition = true;
  // A null height leaves the height the point already has, or its lack of one.
  if (height) {
    point.height = *height;
    point.hasHeight = true;
  }
  points.Set(static_cast<uint32_t>(place), point);
  return S_OK;
}

// Fills the output only at the end, once the container, station and instrument are all in place,
// so a failure leaves it as it was.
HRESULT ProvisionalSetups::Make(const Setup& setup, size_t endSight,
                                com::ComPtr<IPointSetup>* made) const {
  auto pointSetup = MakeCalcoraObject<IPointSetup>(CLSID_PointSetup);
  com::ComPtr<Measurements> measurements;
  if (!pointSetup || FAILED(com::MakeObject(&measurements))) return E_UNEXPECTED;
  measurements->Show(held_, setup.firstSight, endSight, setup.sightsDropped, setup.heightsDropped);
  pointSetup->SetMeasurementContainer(static_cast<IMeasurementContainer*>(measurements.Get()));
  com::ComPtr<ISurveyCoordinate> station = held_->views.ViewOf(setup.point);
  if (!station) return E_UNEXPECTED;
  pointSetup->SetSetupCoordinate(station.Get(), CoordinateRole(setup.placed));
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
