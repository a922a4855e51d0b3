// CGridMeasurement: an observation from a setup to a target as coordinate differences, with the
// rod height, the date, four units and an attached result object ("ovraSurveyExt.GridMeas.1").
// Values are kept exactly as put; every unit defaults to the meter, made on first request.
#pragma once

#include "SurveyClassScript.h"
#include "SurveyDataConventions.h"
#include "com/ComPtr.h"
#include "com/ErrorInfo.h"
#include "com/Object.h"
#include "com/ObjectPool.h"
#include "survey/types/GridMeasurement.h"
#include "survey/types/GridMeasurementUnitDef.h"
#include "survey/types/SurveyResults.h"

namespace survey {

// Values, units and the result object are independent state: setting one leaves the others as they
// are, so the client must see that a number and its unit agree. Reading a unit can change the
// object, because the meter is made on demand.
class CGridMeasurement
    : public com::ComObject<IGridMeasurement, ISurveyResults, IGridMeasurementUnitDef,
                            IGridMeasurementUnitDefEdit, ISupportErrorInfo>,
      public com::PooledObject {
 public:
  static constexpr GUID kClsid = CLSID_GridMeasurement;
  static constexpr const char* kProgId = "ovraSurveyExt.GridMeas.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.GridMeas";
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"GridMeas", CLSID_GridMeasurement>.data();

  // IGridMeasurement
  HRESULT SetDeltaEasting(const com::Variant& v) override { return deltaEasting_.Put(v); }
  HRESULT DeltaEasting(com::Variant* v) override { return deltaEasting_.Get(v); }
  HRESULT SetDeltaNorthing(const com::Variant& v) override { return deltaNorthing_.Put(v); }
  HRESULT DeltaNorthing(com::Variant* v) override { return deltaNorthing_.Get(v); }
  HRESULT SetDeltaHeight(const com::Variant& v) override { return deltaHeight_.Put(v); }
  HRESULT DeltaHeight(com::Variant* v) override { return deltaHeight_.Get(v); }
  HRESULT SetRodHeight(const com::Variant& v) override { return rodHeight_.Put(v); }
  HRESULT RodHeight(com::Variant* v) override { return rodHeight_.Get(v); }
  HRESULT SetDate(const com::Variant& v) override { return date_.Put(v); }
  HRESULT Date(com::Variant* v) override { return date_.Get(v); }
  // Reads through the interface, so the source may be another implementation of IGridMeasurement.
  HRESULT CopyFrom(IGridMeasurement* other) override;

  // ISurveyResults
  HRESULT SetResults(IUnknown* results) override;
  HRESULT Results(IUnknown** results) override { return GetResults(results_, results); }

  // IGridMeasurementUnitDef, IGridMeasurementUnitDefEdit
  HRESULT DeltaEastingUnit(IScalarReference** unit) override;
  HRESULT DeltaNorthingUnit(IScalarReference** unit) override;
  HRESULT DeltaHeightUnit(IScalarReference** unit) override;
  HRESULT RodHeightUnit(IScalarReference** unit) override;
  // Replaces the unit without rescaling the value: a difference put as 12.5 under the meter still
  // reads 12.5 after a change of unit, and then means another distance.
  HRESULT SetDeltaEastingUnit(IScalarReference* unit) override;
  HRESULT SetDeltaNorthingUnit(IScalarReference* unit) override;
  HRESULT SetDeltaHeightUnit(IScalarReference* unit) override;
  HRESULT SetRodHeightUnit(IScalarReference* unit) override;

  // ISupportErrorInfo: the survey data classes report bare HRESULTs.
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }

 private:
  // The differences share one type, so mixing up two of them in an accessor or in a CopyFrom pair
  // would still compile and silently exchange the axes.
  PlainSlot deltaNorthing_, deltaEasting_, deltaHeight_, rodHeight_, date_;
  // A counted reference, which keeps the result object alive for as long as it is attached here.
  com::ComPtr<IUnknown> results_;
  // Null until a client sets a unit or first asks for it; null stands for the meter, not for a
  // value without a unit.
  com::ComPtr<IScalarReference> deltaEastingUnit_, deltaNorthingUnit_, deltaHeightUnit_,
      rodHeightUnit_;
};

}  // namespace survey
