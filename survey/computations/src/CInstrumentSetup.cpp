/*
 * Copies the height and date of one instrument setup to another, and keeps the height's unit and
 * the result object, neither of which is copied.
 */
#include "CInstrumentSetup.h"

#include "survey/common/CopyValues.h"
#include "surveycore/UnitCode.h"

namespace survey {

// The a-priori standard deviations are left alone; they have their own CopyFrom overload.
HRESULT CInstrumentSetup::CopyFrom(IInstrumentSetup* other) {
  if (!other) return E_INVALIDARG;
  using I = IInstrumentSetup;
  return CopyValues<I>(other, this, std::pair{&I::InstrumentHeight, &I::SetInstrumentHeight},
                       std::pair{&I::Date, &I::SetDate});
}

HRESULT CInstrumentSetup::SetResults(IUnknown* results) {
  results_ = results;
  return S_OK;
}

HRESULT CInstrumentSetup::InstrumentHeightUnit(IScalarReference** unit) {
  return GetUnit(heightUnit_, surveycore::kUnitMeter, unit);
}

HRESULT CInstrumentSetup::SetInstrumentHeightUnit(IScalarReference* unit) {
  heightUnit_ = unit;
  return S_OK;
}

}  // namespace survey
