/*
 * Maps the corrections and target offsets of one measurement onto the record's own fields, with a
 * put and a get for each value. Measured numbers pass through as variants, while the two switches
 * go through GetSwitch, which turns a stored variant into a plain integer. Both CopyFrom overloads
 * read through the source's interface and write through this object's setters, so the source need
 * not be of this class.
 */
#include "TLQMXMeasData.h"

#include "survey/common/CopyValues.h"

namespace survey {

// An import makes one for most records: the marker interface takes no table pointer.
static_assert(sizeof(CTLQMXMeasData) <= 10 * sizeof(void*));

// Clears the output before the read, so a caller that gets E_UNEXPECTED also gets 0. A field of
// another type, an empty one included, still succeeds with 0, so the answer does not tell "off"
// from "not stored".
HRESULT CTLQMXMeasData::GetSwitch(int32_t field, int16_t* on) {
  if (!on) return E_INVALIDARG;
  *on = 0;
  com::Variant value;
  if (FAILED(GetFieldValue(field, &value))) return E_UNEXPECTED;
  if (value.vt == VT_I2) *on = value.iVal;
  return S_OK;
}

HRESULT CTLQMXMeasData::SetInclinationCross(const com::Variant& v) {
  return PutOwnField(kInclinationCrossField, v);
}
HRESULT CTLQMXMeasData::InclinationCross(com::Variant* v) {
  return GetOwnField(kInclinationCrossField, v);
}
HRESULT CTLQMXMeasData::SetInclinationLength(const com::Variant& v) {
  return PutOwnField(kInclinationLengthField, v);
}
HRESULT CTLQMXMeasData::InclinationLength(com::Variant* v) {
  return GetOwnField(kInclinationLengthField, v);
}
HRESULT CTLQMXMeasData::SetReflectorConstant(const com::Variant& v) {
  return PutOwnField(kReflectorConstantField, v);
}
HRESULT CTLQMXMeasData::ReflectorConstant(com::Variant* v) {
  return GetOwnField(kReflectorConstantField, v);
}
HRESULT CTLQMXMeasData::SetCompensatorOn(int16_t on) {
  // The 16-bit argument makes a VT_I2 variant, the one type GetSwitch accepts; a wider integer
  // stored here would read back as 0.
  return PutOwnField(kCompensatorOnField, com::Variant(on));
}
HRESULT CTLQMXMeasData::CompensatorOn(int16_t* on) {
  return GetSwitch(kCompensatorOnField, on);
}
HRESULT CTLQMXMeasData::SetAngleCorrectionOn(int16_t on) {
  return PutOwnField(kAngleCorrectionOnField, com::Variant(on));
}
HRESULT CTLQMXMeasData::AngleCorrectionOn(int16_t* on) {
  return GetSwitch(kAngleCorrectionOnField, on);
}

HRESULT CTLQMXMeasData::CopyFrom(ICorrectionValues* other) {
  if (!other) return E_INVALIDARG;
  using I = ICorrectionValues;
  // Each pair joins a getter of the source to the matching setter here, so a further correction is
  // copied only once its pair is listed.
  return StorageResult(CopyValues<I>(other, this,
                                     std::pair{&I::InclinationCross, &I::SetInclinationCross},
                                     std::pair{&I::InclinationLength, &I::SetInclinationLength},
                                     std::pair{&I::ReflectorConstant, &I::SetReflectorConstant},
                                     std::pair{&I::CompensatorOn, &I::SetCompensatorOn},
                                     std::pair{&I::AngleCorrectionOn, &I::SetAngleCorrectionOn}));
}

HRESULT CTLQMXMeasData::SetOffsetUp(const com::Variant& v) {
  return PutOwnField(kOffsetUpField, v);
}
HRESULT CTLQMXMeasData::OffsetUp(com::Variant* v) {
  return GetOwnField(kOffsetUpField, v);
}
HRESULT CTLQMXMeasData::SetOffsetRight(const com::Variant& v) {
  return PutOwnField(kOffsetRightField, v);
}
HRESULT CTLQMXMeasData::OffsetRight(com::Variant* v) {
  return GetOwnField(kOffsetRightField, v);
}
HRESULT CTLQMXMeasData::SetOffsetAlong(const com::Variant& v) {
  return PutOwnField(kOffsetAlongField, v);
}
HRESULT CTLQMXMeasData::OffsetAlong(com::Variant* v) {
  return GetOwnField(kOffsetAlongField, v);
}

HRESULT CTLQMXMeasData::CopyFrom(IQMXMeasOffset* other) {
  if (!other) return E_INVALIDARG;
  using I = IQMXMeasOffset;
  // Copies the three offsets alone; corrections held by the same source need the other overload.
  return StorageResult(CopyValues<I>(other, this, std::pair{&I::OffsetUp, &I::SetOffsetUp},
                                     std::pair{&I::OffsetRight, &I::SetOffsetRight},
                                     std::pair{&I::OffsetAlong, &I::SetOffsetAlong}));
}

}  // namespace survey
