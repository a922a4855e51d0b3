// CRejectedPolarMeasurement: a polar measurement the adjustment rejected as an outlier, as its
// clients read it (IRejectedPolarMeasurement). Not registered and not aggregatable: the
// adjustment makes one with com::MakeObject, sets the references and the values, and then hands
// it out unchanged.
#pragma once

#include "SurveyDataConventions.h"
#include "com/ComPtr.h"
#include "com/Object.h"
#include "survey/types/PointSetup.h"
#include "survey/types/RejectedPolarMeasurement.h"
#include "surveycore/PolarMeasurement.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {

class CRejectedPolarMeasurement final : public com::ComObject<IRejectedPolarMeasurement> {
 public:
  static constexpr bool kAggregatable = false;

  // Filled by the adjustment before the object is handed out.
  void SetPointSetup(IPointSetup* setup) { setup_ = setup; }
  void SetMeasurement(IPolarMeasurement* measurement, ISurveyCoordinate* target);
  void SetRejectionValues(const com::Variant& value1, const com::Variant& value2);
  void SetHzAngleValue(const com::Variant& value) { hzAngle_ = value; }
  void SetVAngleValue(const com::Variant& value) { vAngle_ = value; }
  void SetSlopeDistanceValue(const com::Variant& value) { slopeDistance_ = value; }

  // IRejectedPolarMeasurement
  HRESULT PointSetup(IPointSetup** setup) override;
  HRESULT RejectionValue1(com::Variant* v) override { return GetValue(rejection1_, v); }
  HRESULT RejectionValue2(com::Variant* v) override { return GetValue(rejection2_, v); }
  HRESULT HzAngleValue(com::Variant* v) override { return GetValue(hzAngle_, v); }
  HRESULT VAngleValue(com::Variant* v) override { return GetValue(vAngle_, v); }
  HRESULT SlopeDistanceValue(com::Variant* v) override { return GetValue(slopeDistance_, v); }
  HRESULT GetMeasurement(IPolarMeasurement** measurement, ISurveyCoordinate** target) override;

 private:
  com::ComPtr<IPointSetup> setup_;
  com::ComPtr<IPolarMeasurement> measurement_;
  com::ComPtr<ISurveyCoordinate> target_;
  com::Variant rejection1_, rejection2_, hzAngle_, vAngle_, slopeDistance_;
};

}  // namespace survey
