/*
 * Keeps the instrument height and date in numbered fields of the object's record, and copies them
 * from another setup through the interface's own getters and setters.
 */
#include "InstrumentSetupData.h"

#include "survey/common/CopyValues.h"

namespace survey {

HRESULT CInstrumentSetupData::SetInstrumentHeight(const com::Variant& v) {
  return PutOwnField(kInstrumentHeightField, v);
}

HRESULT CInstrumentSetupData::InstrumentHeight(com::Variant* v) {
  return GetOwnField(kInstrumentHeightField, v);
}

HRESULT CInstrumentSetupData::SetDate(const com::Variant& v) {
  return PutOwnField(kDateField, v);
}

HRESULT CInstrumentSetupData::Date(com::Variant* v) {
  return GetOwnField(kDateField, v);
}

HRESULT CInstrumentSetupData::CopyFrom(IInstrumentSetup* other) {
  if (!other) return E_POINTER;
  using I = IInstrumentSetup;
  // The pairs name interface members, so the source may be another implementation of
  // IInstrumentSetup.
  return StorageResult(CopyValues<I>(other, this,
                                     std::pair{&I::InstrumentHeight, &I::SetInstrumentHeight},
                                     std::pair{&I::Date, &I::SetDate}));
}

// The unit is looked up by field name, the value by field number.
HRESULT CInstrumentSetupData::InstrumentHeightUnit(IScalarReference** unit) {
  return FieldUnit(Storage().Get(), "InstrumentHeight", unit);
}

}  // namespace survey
