/*
 * Turns the measurement's typed getters and setters into reads and writes of its record: readings
 * go through numbered fields, the angle types and the backsight azimuth through layer slots. A
 * type equal to the usual one stays unstored until another has been put, so the getters supply the
 * default for an empty slot. The backsight azimuth is reached through a small forwarding object
 * that QueryFallback makes on request. Units are looked up by field name on the same storage.
 */
#include "PolarMeasData.h"

#include "survey/common/CopyValues.h"

namespace survey {

// An import makes one for most records: the marker interface takes no table pointer.
static_assert(sizeof(CPolarMeasData) <= 13 * sizeof(void*));

namespace {

// The highest codes PutAngleType accepts; they must follow if the data model gains an angle type.
constexpr int32_t kLastHzAngleType = kHzAngleCounterClockwise;
constexpr int32_t kLastVAngleType = kVAngleElevation;

// IBacksightAzimuth of a measurement, which it holds; every other interface is the measurement's.
class BacksightAzimuthOf final : public com::ComObject<IBacksightAzimuth> {
 public:
  explicit BacksightAzimuthOf(CPolarMeasData* measurement)
      : measurement_(measurement), held_(measurement->ControllingUnknown()) {}
  HRESULT QueryInterface(REFIID iid, void** ppv) override {
    // IUnknown goes to the measurement too, so a caller comparing identities sees the measurement
    // and can get back to its other interfaces from here.
    if (iid != IBacksightAzimuth::kIid) return held_->QueryInterface(iid, ppv);
    return com::ComObject<IBacksightAzimuth>::QueryInterface(iid, ppv);
  }
  HRESULT SetBacksightAzimuth(double radians) override {
    return measurement_->SetBacksightAzimuth(radians);
  }
  HRESULT BacksightAzimuth(double* radians) override {
    return measurement_->BacksightAzimuth(radians);
  }

 private:
  CPolarMeasData* measurement_;
  com::ComPtr<IUnknown> held_;  // keeps the measurement alive
};

}  // namespace

HRESULT CPolarMeasData::QueryFallback(REFIID iid, void** ppv) {
  if (iid != IBacksightAzimuth::kIid) return CWithMarkerInterface::QueryFallback(iid, ppv);
  com::ComPtr<BacksightAzimuthOf> answer;
  // Each query makes a new object, but the azimuth lives in the record, so two of them read and
  // write the same value. Detach hands the single reference to the caller.
  if (HRESULT hr = com::MakeObject(&answer, this); FAILED(hr)) return hr;
  *ppv = static_cast<IBacksightAzimuth*>(answer.Detach());
  return S_OK;
}

int32_t CPolarMeasData::StoredAngleType(LayerSlot slot, int32_t usual) {
  // Most measurements keep the usual types, and their records hold none: that is asked without
  // a value copied out.
  const com::ComPtr<IDataObjectStorage> storage = Storage();
  if (!storage || storage->HasLayerValue(slot) != S_OK) return usual;
  com::Variant stored;
  // A failed read or a value that is not VT_I4 also counts as the usual type, so the getters
  // report no storage error.
  return SUCCEEDED(storage->GetLayerValue(slot, &stored)) && stored.vt == VT_I4 ? stored.lVal
                                                                                : usual;
}

HRESULT CPolarMeasData::PutAngleType(LayerSlot slot, int32_t type, int32_t last, int32_t usual) {
  if (type < 0 || type > last) return E_INVALIDARG;
  // Most measurements keep the usual types, and their records no value for them.
  if (type == StoredAngleType(slot, usual)) return S_OK;
  // The usual type is written out once another is stored: after elevation, putting zenith differs
  // from what StoredAngleType gives, so zenith goes into the slot.
  return StorageResult(PutLayerValue(slot, com::Variant(type)));
}

HRESULT CPolarMeasData::GetAngleType(LayerSlot slot, int32_t usual, int32_t* type) {
  if (!type) return E_INVALIDARG;
  *type = StoredAngleType(slot, usual);
  return S_OK;
}

HRESULT CPolarMeasData::SetHzAngle(const com::Variant& v) {
  return PutOwnField(kHzAngleField, v);
}
HRESULT CPolarMeasData::HzAngle(com::Variant* v) {
  return GetOwnField(kHzAngleField, v);
}
HRESULT CPolarMeasData::SetVAngle(const com::Variant& v) {
  return PutOwnField(kVAngleField, v);
}
HRESULT CPolarMeasData::VAngle(com::Variant* v) {
  return GetOwnField(kVAngleField, v);
}
HRESULT CPolarMeasData::SetSlopeDistance(const com::Variant& v) {
  return PutOwnField(kSlopeDistanceField, v);
}
HRESULT CPolarMeasData::SlopeDistance(com::Variant* v) {
  return GetOwnField(kSlopeDistanceField, v);
}
HRESULT CPolarMeasData::SetRodHeight(const com::Variant& v) {
  return PutOwnField(kRodHeightField, v);
}
HRESULT CPolarMeasData::RodHeight(com::Variant* v) {
  return GetOwnField(kRodHeightField, v);
}
HRESULT CPolarMeasData::SetDate(const com::Variant& v) {
  return PutOwnField(kDateField, v);
}
HRESULT CPolarMeasData::Date(com::Variant* v) {
  return GetOwnField(kDateField, v);
}

// The usual type given here must match the one HzAngleType gives: a type left unstored is read
// back as the getter's default.
HRESULT CPolarMeasData::SetHzAngleType(int32_t type) {
  return PutAngleType(kSlotHzAngleType, type, kLastHzAngleType, kHzAngleClockwise);
}
HRESULT CPolarMeasData::HzAngleType(int32_t* type) {
  return GetAngleType(kSlotHzAngleType, kHzAngleClockwise, type);
}
HRESULT CPolarMeasData::SetVAngleType(int32_t type) {
  return PutAngleType(kSlotVAngleType, type, kLastVAngleType, kVAngleZenith);
}
HRESULT CPolarMeasData::VAngleType(int32_t* type) {
  return GetAngleType(kSlotVAngleType, kVAngleZenith, type);
}

HRESULT CPolarMeasData::SetBacksightAzimuth(double radians) {
  return StorageResult(PutLayerValue(kSlotBacksightAzimuth, com::Variant(radians)));
}
HRESULT CPolarMeasData::BacksightAzimuth(double* radians) {
  if (!radians) return E_INVALIDARG;
  *radians = 0;
  com::Variant stored;
  // No value, a failed read and a value of another type all give S_FALSE with 0 in the result;
  // only S_OK tells a true azimuth of 0 from none.
  if (FAILED(GetLayerValue(kSlotBacksightAzimuth, &stored)) || stored.vt != VT_R8) return S_FALSE;
  *radians = stored.dblVal;
  return S_OK;
}

HRESULT CPolarMeasData::CopyFrom(IPolarMeasurement* other) {
  if (!other) return E_INVALIDARG;
  using I = IPolarMeasurement;
  // The pairs run through the public setters, so a source's angle type outside the model's codes
  // fails the copy and a usual type stays unstored in a fresh record. The backsight azimuth is not
  // among the values copied.
  return StorageResult(CopyValues<I>(
      other, this, std::pair{&I::HzAngle, &I::SetHzAngle}, std::pair{&I::VAngle, &I::SetVAngle},
      std::pair{&I::SlopeDistance, &I::SetSlopeDistance},
      std::pair{&I::RodHeight, &I::SetRodHeight}, std::pair{&I::Date, &I::SetDate},
      std::pair{&I::HzAngleType, &I::SetHzAngleType},
      std::pair{&I::VAngleType, &I::SetVAngleType}));
}

// The names given to FieldUnit must match the set's fields, as the unit is not found by the index
// the readings use. The temporary storage pointer lives until the call returns.
HRESULT CPolarMeasData::HzAngleUnit(IScalarReference** unit) {
  return FieldUnit(Storage().Get(), "HzAngle", unit);
}
HRESULT CPolarMeasData::VAngleUnit(IScalarReference** unit) {
  return FieldUnit(Storage().Get(), "VAngle", unit);
}
HRESULT CPolarMeasData::SlopeDistanceUnit(IScalarReference** unit) {
  return FieldUnit(Storage().Get(), "SlopeDistance", unit);
}
HRESULT CPolarMeasData::RodHeightUnit(IScalarReference** unit) {
  return FieldUnit(Storage().Get(), "RodHeight", unit);
}

}  // namespace survey
