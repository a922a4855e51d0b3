// CCorrectionContainer: at most one observation correction per type code, visited in ascending
// type order ("ovraSurveyExt.CorrectionContnr.1"). As IObservationCorrection it hands its inputs
// to every correction it holds and sums their outputs, so that a computation treats the set as
// one correction. A correction without IObservationCorrection is passed over.
#pragma once

#include <cstdint>
#include <map>

#include "SurveyClassScript.h"
#include "com/ComPtr.h"
#include "com/ErrorInfo.h"
#include "com/Object.h"
#include "survey/types/Correction.h"
#include "survey/types/CorrectionContainer.h"
#include "survey/types/ObservationCorrection.h"

namespace survey {

class CCorrectionContainer
    : public com::ComObject<ICorrectionContainer, IObservationCorrection, ISupportErrorInfo> {
 public:
  static constexpr GUID kClsid = CLSID_CorrectionContainer;
  static constexpr const char* kProgId = "ovraSurveyExt.CorrectionContnr.1";
  static constexpr const char* kVersionIndependentProgId = "ovraSurveyExt.CorrectionContnr";
  static constexpr const char* kRegistryScript =
      kSurveyClassScript<"CorrectionContnr", CLSID_CorrectionContainer>.data();

  HRESULT FinalConstruct() override;

  // ICorrectionContainer
  HRESULT Add(int32_t type, ICorrection* correction) override;
  HRESULT Item(int32_t type, ICorrection** correction) override;
  HRESULT Next(ICorrection** correction) override;
  HRESULT Reset() override;

  // IObservationCorrection. The puts reach every correction and answer S_OK whatever they say.
  // The gets of the inputs answer the value all corrections agree on (S_FALSE with 0.0 or null
  // when they differ). The sums stop at the first failure other than E_NOTIMPL and answer it
  // with 0.0.
  HRESULT SetDate(const com::Variant& date) override;
  HRESULT Date(com::Variant* date) override;
  HRESULT SetFromCoordinate(ISurveyCoordinate* coordinate) override;
  HRESULT FromCoordinate(ISurveyCoordinate** coordinate) override;
  HRESULT SetToCoordinate(ISurveyCoordinate* coordinate) override;
  HRESULT ToCoordinate(ISurveyCoordinate** coordinate) override;
  HRESULT SlopeDistanceCorrection(double* correction) override;
  HRESULT HorizontalDistanceCorrection(double* correction) override;
  HRESULT HzAngleCorrection(double* correction) override;
  HRESULT VAngleCorrection(double* correction) override;

  // Moves the target coordinate (the corrections' common ToCoordinate) away from the setup
  // coordinate by a distance correction of `type`, in the coordinates' length unit: 10 along the
  // 3-D line by `distance`; 20 horizontally by the 3-D length plus `distance` less the horizontal
  // length; 30 horizontally by `distance`; other types put the target back unmoved. Offered on no
  // interface. E_POINTER without both coordinates, E_FAIL for a value that is not VT_R8 or VT_R4.
  HRESULT MoveTarget(int32_t type, double distance);

  // ISupportErrorInfo: the container reports bare HRESULTs.
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }

 private:
  using Slots = std::map<int32_t, com::ComPtr<ICorrection>>;
  using Output = HRESULT (IObservationCorrection::*)(double*);
  using CoordinateGet = HRESULT (IObservationCorrection::*)(ISurveyCoordinate**);

  // Calls `visit(correction, observation)` for every correction held that answers
  // IObservationCorrection, in type order, until a call answers other than S_OK; that answer is
  // returned, else S_OK.
  template <class Visit>
  HRESULT ForEachCorrection(Visit visit);
  HRESULT Sum(Output output, bool readType, double* total);
  HRESULT PassCoordinate(HRESULT (IObservationCorrection::*put)(ISurveyCoordinate*),
                         ISurveyCoordinate* coordinate);
  HRESULT CommonCoordinate(CoordinateGet get, ISurveyCoordinate** coordinate);

  Slots slots_;
  Slots::iterator next_ = slots_.end();  // map iterators outlive insertions
};

}  // namespace survey
