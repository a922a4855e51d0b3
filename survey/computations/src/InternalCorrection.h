// CInternalCorrection: what the server's unregistered correction classes (meteorological,
// projection) share. They are made with com::MakeObject, never by a factory, and answer
// ICorrection and IObservationCorrection only. The inputs are kept as given; the date as a
// calendar date and time (VT_EMPTY keeps none, answered as the zero date). The angle corrections
// are 0; the distance corrections are the derived class's.
#pragma once

#include <cstdint>

#include "com/ComPtr.h"
#include "com/Object.h"
#include "survey/types/Correction.h"
#include "survey/types/ObservationCorrection.h"
#include "surveycore/SurveyCoordinate.h"
#include "win/Types.h"

namespace survey {

class CInternalCorrection : public com::ComObject<ICorrection, IObservationCorrection> {
 public:
  static constexpr bool kAggregatable = false;

  // ICorrection
  HRESULT Name(com::Bstr* name) override;
  HRESULT Description(com::Bstr* description) override;
  HRESULT Type(int32_t* type) override;

  // IObservationCorrection: VT_DATE or VT_EMPTY dates; null coordinates refused.
  HRESULT SetDate(const com::Variant& date) override;
  HRESULT Date(com::Variant* date) override;
  HRESULT SetFromCoordinate(ISurveyCoordinate* coordinate) override;
  HRESULT FromCoordinate(ISurveyCoordinate** coordinate) override;
  HRESULT SetToCoordinate(ISurveyCoordinate* coordinate) override;
  HRESULT ToCoordinate(ISurveyCoordinate** coordinate) override;
  HRESULT HzAngleCorrection(double* correction) override;
  HRESULT VAngleCorrection(double* correction) override;

 protected:
  CInternalCorrection(int32_t type, win::UINT nameText, win::UINT descriptionText)
      : type_(type), nameText_(nameText), descriptionText_(descriptionText) {}

  ISurveyCoordinate* From() const { return from_.Get(); }
  ISurveyCoordinate* To() const { return to_.Get(); }

 private:
  int32_t type_;
  win::UINT nameText_, descriptionText_;
  double date_ = 0.0;  // OLE date
  com::ComPtr<ISurveyCoordinate> from_, to_;
};

}  // namespace survey
