// CoordUtil::ConvertMeasurementResults: a polar measurement's values and residuals carried into
// another measurement's units, as the adjustment and the tacheometry hand their results on.
#include <vector>

#include "CoordUtil.h"
#include "com/ClassRegistry.h"
#include "com/Variant.h"
#include "survey/types/PolarMeasurementResults.h"
#include "survey/types/PolarMeasurementUnitDef.h"
#include "survey/types/SurveyResults.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/ScalarValueConverter.h"

namespace survey {
namespace {

using Residual = IResidualPolarMeasurement;
using ResidualGet = HRESULT (Residual::*)(com::Variant*);
using ResidualPut = HRESULT (Residual::*)(const com::Variant&);

// One quantity of a polar measurement with its unit and the residuals in that unit.
struct Quantity {
  // The same getter is called on the source's and the target's unit definition, so one table row
  // names the unit on both sides.
  HRESULT (IPolarMeasurementUnitDef::*unit)(IScalarReference**);
  HRESULT (IPolarMeasurement::*get)(com::Variant*);
  HRESULT (IPolarMeasurement::*put)(const com::Variant&);
  // Each pair reads from the source's result object and writes to the target's. A residual listed
  // here is converted with the row's unit, so it belongs in the row whose unit it is given in.
  std::vector<std::pair<ResidualGet, ResidualPut>> residuals;
};

const std::vector<Quantity>& Quantities() {
  using U = IPolarMeasurementUnitDef;
  using M = IPolarMeasurement;
  // Built on the first call and shared afterwards. The row order is the order of writing, which
  // decides what the target already holds when a later row fails.
  static const std::vector<Quantity> quantities = {
      {&U::HzAngleUnit,
       &M::HzAngle,
       &M::SetHzAngle,
       {{&Residual::HzAngleResidual, &Residual::SetHzAngleResidual}}},
      {&U::VAngleUnit,
       &M::VAngle,
       &M::SetVAngle,
       {{&Residual::VAngleResidual, &Residual::SetVAngleResidual}}},
      {&U::SlopeDistanceUnit,
       &M::SlopeDistance,
       &M::SetSlopeDistance,
       {{&Residual::SlopeDistanceResidual, &Residual::SetSlopeDistanceResidual},
        {&Residual::HorizontalDistanceResidual, &Residual::SetHorizontalDistanceResidual},
        {&Residual::VerticalOffsetResidual, &Residual::SetVerticalOffsetResidual}}},
      {&U::RodHeightUnit,
       &M::RodHeight,
       &M::SetRodHeight,
       {{&Residual::RodHeightResidual, &Residual::SetRodHeightResidual}}},
  };
  return quantities;
}

// The residuals of a measurement's result object; null when it has none.
com::ComPtr<Residual> ResidualsOf(IPolarMeasurement* measurement) {
  com::ComPtr<ISurveyResults> results;
  com::ComPtr<IUnknown> held;
  com::ComPtr<Residual> residuals;
  // Each step runs only if the one before it succeeded. A held object that is no polar residual
  // object also gives null, just as a missing one does.
  if (SUCCEEDED(
          measurement->QueryInterface(ISurveyResults::kIid, results.ReleaseAndGetVoidAddress())) &&
      SUCCEEDED(results->Results(held.ReleaseAndGetAddressOf())) && held)
    held->QueryInterface(Residual::kIid, residuals.ReleaseAndGetVoidAddress());
  return residuals;
}

}  // namespace

HRESULT CoordUtil::ConvertMeasurementResults(IPolarMeasurement* source, IPolarMeasurement* target) {
  if (!source || !target) return E_INVALIDARG;
  com::ComPtr<IPolarMeasurementUnitDef> sourceUnits, targetUnits;
  if (FAILED(source->QueryInterface(IPolarMeasurementUnitDef::kIid,
                                    sourceUnits.ReleaseAndGetVoidAddress())))
    return E_INVALIDARG;
  // The result is left unchecked because a target without unit definition is allowed.
  // `targetUnits` then stays null, and so does `to` in each round below, which skips the values
  // and passes the residuals on as they are.
  target->QueryInterface(IPolarMeasurementUnitDef::kIid, targetUnits.ReleaseAndGetVoidAddress());
  com::ComPtr<IScalarValueConverter> converter;
  if (FAILED(com::CreateObject(surveycore::ScalarValueConverter::kClsid, &converter)))
    return E_UNEXPECTED;

  const com::ComPtr<Residual> sourceResiduals = ResidualsOf(source);
  com::ComPtr<Residual> targetResiduals;
  com::ComPtr<ISurveyResults> targetResults;
  // Without source residuals the target's results are not touched, and no empty result object is
  // made for it.
  if (sourceResiduals && SUCCEEDED(target->QueryInterface(
                             ISurveyResults::kIid, targetResults.ReleaseAndGetVoidAddress()))) {
    targetResiduals = ResidualsOf(target);
    if (!targetResiduals) {
      if (FAILED(com::CreateObject(CLSID_PolarMeasurementResults, &targetResiduals)))
        return E_UNEXPECTED;
      // Attached before anything is filled in, so the target keeps the new object even when the
      // loop ends early.
      targetResults->SetResults(targetResiduals.Get());
    }
  }

  for (const Quantity& q : Quantities()) {
    com::ComPtr<IScalarReference> from, to;
    (sourceUnits.Get()->*q.unit)(from.ReleaseAndGetAddressOf());
    // There is no rollback. If the slope distance unit is missing, for example, the Hz and V
    // angles and their residuals have already been written to the target.
    if (!from) return E_FAIL;
    if (targetUnits) (targetUnits.Get()->*q.unit)(to.ReleaseAndGetAddressOf());
    // Set once for each row and used for the value and its residuals alike. `to` may be null here,
    // and `converted` tests for that before it uses the converter.
    converter->SetReferences(from.Get(), to.Get());
    // A value goes across converted; one whose conversion fails is not written.
    auto converted = [&](const com::Variant& value, com::Variant* result) {
      double number = 0.0;
      if (!to || value.vt != VT_R8 ||
          FAILED(converter->Convert(com::Variant(), value.dblVal, &number)))
        return false;
      *result = number;
      return true;
    };

    com::Variant value, result;
    (source->*q.get)(&value);
    // A source value that is not a double leaves the target's own value standing.
    if (converted(value, &result)) (target->*q.put)(result);

    if (!sourceResiduals || !targetResiduals) continue;
    for (const auto& [get, put] : q.residuals) {
      com::Variant residual;
      (sourceResiduals.Get()->*get)(&residual);
      // Unlike a value, a residual that is not a double is still handed on, so an empty one
      // replaces what the target had. Only a double that fails to convert is left out.
      if (!to || residual.vt != VT_R8)
        (targetResiduals.Get()->*put)(residual);
      else if (converted(residual, &result))
        (targetResiduals.Get()->*put)(result);
    }
  }
  return S_OK;
}

}  // namespace survey
