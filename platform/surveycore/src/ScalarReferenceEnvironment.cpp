/*
 * Holds a fixed set of units, built once in FinalConstruct and handed out by code, with the two
 * roots they stand on handed out by name. FinalConstruct must have succeeded before the lookups
 * are of use. Callers receive the held objects themselves, so an edit made through one holder is
 * seen by the others.
 */
#include "surveycore/ScalarReferenceEnvironment.h"

#include "com/OutParam.h"
#include "surveycore/ScalarReference.h"
#include "surveycore/UnitCategory.h"
#include "surveycore/UnitCode.h"
#include "win/Text.h"

namespace surveycore {

HRESULT ScalarReferenceEnvironment::FinalConstruct() {
  if (HRESULT hr = ScalarReference::MakeBase("Length", survey::kUnitCategoryLength,
                                             length_.ReleaseAndGetAddressOf());
      FAILED(hr))
    return hr;
  if (HRESULT hr = ScalarReference::MakeBase("Angle", survey::kUnitCategoryAngle,
                                             angle_.ReleaseAndGetAddressOf());
      FAILED(hr))
    return hr;
  struct Unit {
    int32_t code;
    const char* name;
    // Borrowed: length_ and angle_ keep the roots alive while the table is in use.
    IScalarReference* base;
    // How much of the root one unit is: 10 feet are 10 * 0.3048 = 3.048 on the length root.
    double factor;
  };
  const Unit units[] = {
      {kUnitMeter, "Meter", length_.Get(), 1.0},
      {kUnitFoot, "Foot", length_.Get(), 0.3048},
      {kUnitRadian, "Radian", angle_.Get(), 1.0},
  };
  for (const Unit& unit : units) {
    com::ComPtr<IScalarReference> made;
    if (HRESULT hr = ScalarReference::MakeUnit(unit.name, unit.base, unit.factor, 0.0,
                                               made.ReleaseAndGetAddressOf());
        FAILED(hr))
      return hr;
    predefined_[unit.code] = made;
  }
  // The data sets' angular unit is the radian itself, so that both codes compare as one object.
  predefined_[kUnitAngular] = predefined_[kUnitRadian];
  return S_OK;
}

// Case does not matter in the name. What comes back is the root itself, not the Meter or Radian
// unit, which are separate objects of factor 1 on it.
HRESULT ScalarReferenceEnvironment::BaseReferenceByName(const com::Bstr& name,
                                                        IScalarReference** base) {
  if (HRESULT hr = com::CheckOut(base); FAILED(hr)) return hr;
  if (win::EqualsNoCase(name.str(), "Length")) return length_.CopyTo(base);
  if (win::EqualsNoCase(name.str(), "Angle")) return angle_.CopyTo(base);
  return E_INVALIDARG;
}

HRESULT ScalarReferenceEnvironment::PredefinedReference(int32_t code,
                                                        IScalarReference** reference) {
  if (HRESULT hr = com::CheckOut(reference); FAILED(hr)) return hr;
  // find rather than operator[], which would enter a null reference under an unknown code.
  auto found = predefined_.find(code);
  if (found == predefined_.end()) return E_INVALIDARG;
  return found->second.CopyTo(reference);
}

}  // namespace surveycore
