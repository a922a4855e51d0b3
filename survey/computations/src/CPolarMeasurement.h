// CPolarMeasurement: one total-station observation from a setup to a target, with its angle
// type codes, date, target offsets, a-priori standard deviations (CStdDevPolarMeasurement), four
// units and an attached result object ("ovraSurveyExt.PolarMeas.1").
//
// Values are kept exactly as put; angle types are stored whatever their value, and the
// conversions interpret them. Units default to the radian for the angles and the meter for the
// lengths, made on first request.
#pragma once

#include "SurveyClassScript.h"
#include "SurveyDataConventions.h"
#include "com/ComPtr.h"
#include "com/ErrorInfo.h"
#include "com/Object.h"
#include "com/ObjectPool.h"
#include "survey/common/StdDevPolarMeasurement.h"
#include "survey/types/PolarMeasurementUnitDef.h"
#include "survey/types/SurveyResults.h"
#include "surveycore/PolarMeasurement.h"

namespace survey {

class CPolarMeasurement
    : public com::ComObject<CStdDevPolarMeasurement, IPolarMeasurement, IPolarMeasurementOffsets,
                            ISurveyResults, IPolarMeasurementUnitDef, IPolarMeasurementUnitDefEdit,
                            ISupportErrorInfo>,
      public com::PooledObject {
 public:
  static constexpr GUID kClsid = CLSID_PolarMeasurement;
  static constexpr const char* kProgId = "ovraSurveyExt.PolarMeas.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.PolarMeas";
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"PolarMeas", CLSID_PolarMeasurement>.data();

  // IPolarMeasurement
  HRESULT SetHzAngle(const com::Variant& v) override { return hzAngle_.Put(v); }
  HRESULT HzAngle(com::Variant* v) override { return hzAngle_.Get(v); }
  HRESULT SetVAngle(const com::Variant& v) override { return vAngle_.Put(v); }
  HRESULT VAngle(com::Variant* v) override { return vAngle_.Get(v); }
  HRESULT SetSlopeDistance(const com::Variant& v) override { return slopeDistance_.Put(v); }
  HRESULT SlopeDistance(com::Variant* v) override { return slopeDistance_.Get(v); }
  HRESULT SetRodHeight(const com::Variant& v) override { return rodHeight_.Put(v); }
  HRESULT RodHeight(com::Variant* v) override { return rodHeight_.Get(v); }
  HRESULT SetHzAngleType(int32_t type) override;
  HRESULT HzAngleType(int32_t* type) override;
  HRESULT SetVAngleType(int32_t type) override;
  HRESULT VAngleType(int32_t* type) override;
  HRESULT SetDate(const com::Variant& v) override { return date_.Put(v); }
  HRESULT Date(com::Variant* v) override { return date_.Get(v); }
  using CStdDevPolarMeasurement::CopyFrom;  // the standard deviations'
  HRESULT CopyFrom(IPolarMeasurement* other) override;

  // IPolarMeasurementOffsets
  HRESULT SetOffsetUp(const com::Variant& v) override { return offsetUp_.Put(v); }
  HRESULT OffsetUp(com::Variant* v) override { return offsetUp_.Get(v); }
  HRESULT SetOffsetRight(const com::Variant& v) override { return offsetRight_.Put(v); }
  HRESULT OffsetRight(com::Variant* v) override { return offsetRight_.Get(v); }
  HRESULT SetOffsetAlong(const com::Variant& v) override { return offsetAlong_.Put(v); }
  HRESULT OffsetAlong(com::Variant* v) override { return offsetAlong_.Get(v); }
  HRESULT CopyFrom(IPolarMeasurementOffsets* other) override;

  // ISurveyResults
  HRESULT SetResults(IUnknown* results) override;
  HRESULT Results(IUnknown** results) override { return GetResults(results_, results); }

  // IPolarMeasurementUnitDef, IPolarMeasurementUnitDefEdit
  HRESULT HzAngleUnit(IScalarReference** unit) override;
  HRESULT VAngleUnit(IScalarReference** unit) override;
  HRESULT SlopeDistanceUnit(IScalarReference** unit) override;
  HRESULT RodHeightUnit(IScalarReference** unit) override;
  HRESULT SetHzAngleUnit(IScalarReference* unit) override;
  HRESULT SetVAngleUnit(IScalarReference* unit) override;
  HRESULT SetSlopeDistanceUnit(IScalarReference* unit) override;
  HRESULT SetRodHeightUnit(IScalarReference* unit) override;

  // ISupportErrorInfo: the survey data classes report bare HRESULTs.
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }

 private:
  PlainSlot hzAngle_, vAngle_, slopeDistance_, rodHeight_;
  int32_t hzAngleType_ = kHzAngleClockwise;
  int32_t vAngleType_ = kVAngleZenith;
  PlainSlot date_, offsetUp_, offsetRight_, offsetAlong_;
  com::ComPtr<IUnknown> results_;
  com::ComPtr<IScalarReference> hzAngleUnit_, vAngleUnit_, slopeDistanceUnit_, rodHeightUnit_;
};

}  // namespace survey
