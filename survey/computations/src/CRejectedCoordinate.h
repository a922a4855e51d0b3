// CRejectedCoordinate: a point coordinate the adjustment rejected as an outlier, as its clients
// read it (IRejectedCoordinate). Not registered and not aggregatable: the adjustment makes one
// with com::MakeObject, sets the coordinate and the values, and then hands it out unchanged.
#pragma once

#include <cstdint>

#include "SurveyDataConventions.h"
#include "com/ComPtr.h"
#include "com/Object.h"
#include "survey/types/RejectedCoordinate.h"
#include "surveycore/SurveyCoordinate.h"

namespace survey {

class CRejectedCoordinate final : public com::ComObject<IRejectedCoordinate> {
 public:
  static constexpr bool kAggregatable = false;

  // Filled by the adjustment before the object is handed out.
  void SetCoordinate(ISurveyCoordinate* coordinate) { coordinate_ = coordinate; }
  void SetRejectionValues(const com::Variant& value1, const com::Variant& value2);
  // `component` 1 to 3 as the adjustment engine numbers a station's coordinates; E_INVALIDARG
  // for any other.
  HRESULT SetComponentValue(int32_t component, const com::Variant& value);

  // IRejectedCoordinate
  HRESULT Coordinate(ISurveyCoordinate** coordinate) override;
  HRESULT RejectionValue1(com::Variant* v) override { return GetValue(rejection1_, v); }
  HRESULT RejectionValue2(com::Variant* v) override { return GetValue(rejection2_, v); }
  HRESULT ComponentValue1(com::Variant* v) override { return GetValue(components_[0], v); }
  HRESULT ComponentValue2(com::Variant* v) override { return GetValue(components_[1], v); }
  HRESULT ComponentValue3(com::Variant* v) override { return GetValue(components_[2], v); }

 private:
  com::ComPtr<ISurveyCoordinate> coordinate_;
  com::Variant rejection1_, rejection2_;
  com::Variant components_[3];
};

}  // namespace survey
