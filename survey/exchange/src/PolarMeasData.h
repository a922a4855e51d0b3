// CPolarMeasData: a polar measurement of a measurement set ("ovraSurveyDX.PolarMeasData.1"): the
// angles, slope distance, rod height and date in its record; the angle type codes, the eight
// a-priori standard deviations and the result object in members of its own, not stored in the
// set.
//
// The angle types are the survey data model's codes: HzAngleType 0 to 2, VAngleType 0 to 3 (3 the
// elevation angle, which the field file converters write for vertical angle readings).
#pragma once

#include "DataObjectBase.h"
#include "DataObjectSupport.h"
#include "ExchangeClassScript.h"
#include "MarkerInterface.h"
#include "survey/common/StdDevPolarMeasurement.h"
#include "survey/types/DataObjects.h"
#include "survey/types/PolarMeasurementUnitDef.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/PolarMeasurement.h"

namespace survey {

class CPolarMeasData
    : public CWithMarkerInterface<
          IPolarMeasData,
          CDataObjectBase<IPolarMeasurement, CStdDevPolarMeasurement, CSurveyResultsSlot,
                          IPolarMeasurementUnitDef, ISupportErrorInfo>>,
      public ExchangeClass<"PolarMeasData", CLSID_PolarMeasData> {
 public:
  static constexpr int32_t kHzAngleField = 0;
  static constexpr int32_t kVAngleField = 1;
  static constexpr int32_t kSlopeDistanceField = 2;
  static constexpr int32_t kRodHeightField = 3;
  static constexpr int32_t kDateField = 4;

  // IPolarMeasurement; field failures give E_UNEXPECTED.
  HRESULT SetHzAngle(const com::Variant& v) override;
  HRESULT HzAngle(com::Variant* v) override;
  HRESULT SetVAngle(const com::Variant& v) override;
  HRESULT VAngle(com::Variant* v) override;
  HRESULT SetSlopeDistance(const com::Variant& v) override;
  HRESULT SlopeDistance(com::Variant* v) override;
  HRESULT SetRodHeight(const com::Variant& v) override;
  HRESULT RodHeight(com::Variant* v) override;
  // E_INVALIDARG, the type kept, for a code outside the model's.
  HRESULT SetHzAngleType(int32_t type) override;
  HRESULT HzAngleType(int32_t* type) override;
  HRESULT SetVAngleType(int32_t type) override;
  HRESULT VAngleType(int32_t* type) override;
  HRESULT SetDate(const com::Variant& v) override;
  HRESULT Date(com::Variant* v) override;
  // HzAngle, VAngle, SlopeDistance, RodHeight, Date, HzAngleType, VAngleType; E_INVALIDARG for a
  // null source, E_UNEXPECTED at the first failing step.
  HRESULT CopyFrom(IPolarMeasurement* other) override;
  using CStdDevPolarMeasurement::CopyFrom;

  // IPolarMeasurementUnitDef: the units of the set's fields.
  HRESULT HzAngleUnit(IScalarReference** unit) override;
  HRESULT VAngleUnit(IScalarReference** unit) override;
  HRESULT SlopeDistanceUnit(IScalarReference** unit) override;
  HRESULT RodHeightUnit(IScalarReference** unit) override;

  // ISupportErrorInfo: no interface of the measurement reports error information.
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }

 private:
  const CLSID& InnerClass() const override { return surveycore::kClsidPrivateDataObject; }
  int32_t hzAngleType_ = kHzAngleClockwise;
  int32_t vAngleType_ = kVAngleZenith;
};

}  // namespace survey
