#include "PolarMeasData.h"

#include "survey/common/CopyValues.h"

namespace survey {

// An import makes one for most records: the marker interface takes no table pointer.
static_assert(sizeof(CPolarMeasData) <= 14 * sizeof(void*));

namespace {

constexpr int32_t kLastHzAngleType = kHzAngleCounterClockwise;
constexpr int32_t kLastVAngleType = kVAngleElevation;

HRESULT PutAngleType(int32_t& slot, int32_t type, int32_t last) {
  if (type < 0 || type > last) return E_INVALIDARG;
  slot = type;
  return S_OK;
}

HRESULT GetAngleType(int32_t slot, int32_t* type) {
  if (!type) return E_INVALIDARG;
  *type = slot;
  return S_OK;
}

}  // namespace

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

HRESULT CPolarMeasData::SetHzAngleType(int32_t type) {
  return PutAngleType(hzAngleType_, type, kLastHzAngleType);
}
HRESULT CPolarMeasData::HzAngleType(int32_t* type) {
  return GetAngleType(hzAngleType_, type);
}
HRESULT CPolarMeasData::SetVAngleType(int32_t type) {
  return PutAngleType(vAngleType_, type, kLastVAngleType);
}
HRESULT CPolarMeasData::VAngleType(int32_t* type) {
  return GetAngleType(vAngleType_, type);
}

HRESULT CPolarMeasData::CopyFrom(IPolarMeasurement* other) {
  if (!other) return E_INVALIDARG;
  using I = IPolarMeasurement;
  return StorageResult(CopyValues<I>(
      other, this, std::pair{&I::HzAngle, &I::SetHzAngle}, std::pair{&I::VAngle, &I::SetVAngle},
      std::pair{&I::SlopeDistance, &I::SetSlopeDistance},
      std::pair{&I::RodHeight, &I::SetRodHeight}, std::pair{&I::Date, &I::SetDate},
      std::pair{&I::HzAngleType, &I::SetHzAngleType},
      std::pair{&I::VAngleType, &I::SetVAngleType}));
}

HRESULT CPolarMeasData::HzAngleUnit(IScalarReference** unit) {
  return FieldUnit(ControllingUnknown(), "HzAngle", unit);
}
HRESULT CPolarMeasData::VAngleUnit(IScalarReference** unit) {
  return FieldUnit(ControllingUnknown(), "VAngle", unit);
}
HRESULT CPolarMeasData::SlopeDistanceUnit(IScalarReference** unit) {
  return FieldUnit(ControllingUnknown(), "SlopeDistance", unit);
}
HRESULT CPolarMeasData::RodHeightUnit(IScalarReference** unit) {
  return FieldUnit(ControllingUnknown(), "RodHeight", unit);
}

}  // namespace survey
