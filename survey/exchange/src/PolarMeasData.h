// CPolarMeasData: a polar measurement of a measurement set ("ovraSurveyDX.PolarMeasData.1"): the
// angles, slope distance, rod height and date in fields of its record; the angle type codes and a
// backsight's azimuth in its record apart from the fields; the eight a-priori standard deviations
// and the result object in members of its own, not stored in the set, which has the set keep the
// object once given.
//
// The angle types are the survey data model's codes: HzAngleType 0 to 2, VAngleType 0 to 3 (3 the
// elevation angle, which the field file converters write for vertical angle readings).
#pragma once

#include "DataObjectBase.h"
#include "DataObjectSupport.h"
#include "ExchangeClassScript.h"
#include "LayerSlots.h"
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

  // IBacksightAzimuth, answered by an object of its own, as few measurements are backsights: a
  // table pointer in every measurement would cost more.
  HRESULT SetBacksightAzimuth(double radians);
  HRESULT BacksightAzimuth(double* radians);

  // ISupportErrorInfo: no interface of the measurement reports error information.
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }

 private:
  const CLSID& InnerClass() const override { return surveycore::kClsidPrivateDataObject; }
  HRESULT QueryFallback(REFIID iid, void** ppv) override;
  void StdDevPut() override { KeepInItsSet(ControllingUnknown()); }

  // The type kept under `slot`, `usual` while none is.
  int32_t StoredAngleType(LayerSlot slot, int32_t usual);
  // E_INVALIDARG, the type kept, for a code above `last`.
  HRESULT PutAngleType(LayerSlot slot, int32_t type, int32_t last, int32_t usual);
  HRESULT GetAngleType(LayerSlot slot, int32_t usual, int32_t* type);
};

}  // namespace survey
