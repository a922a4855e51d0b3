// CTLCoordData: a coordinate of a TL coordinate set ("ovraSurveyDX.TLCoordData.1"), presented as
// the survey core's coordinate (ITLSurveyCoordinate) by forwarding every operation to the
// coordinate data object inside it. Its own field, "Remarks", has no operation.
#pragma once

#include "DataObjectBase.h"
#include "DataObjectSupport.h"
#include "ExchangeClassScript.h"
#include "survey/types/DataObjects.h"
#include "surveycore/TLSurveyObjects.h"

namespace survey {

// ITLSurveyCoordinate answered under its own identifier only: ISurveyCoordinate and
// IStdDevSurveyCoordinate must reach the coordinate inside, which the forwarding calls.
struct ITLSurveyCoordinateOnly : ITLSurveyCoordinate {
  COM_INTERFACE_BASE(IUnknown);
};

class CTLCoordData : public CDataObjectBase<ITLCoordData, ITLSurveyCoordinateOnly,
                                            CSupportErrorInfoFor<ITLCoordData>>,
                     public ExchangeClass<"TLCoordData", CLSID_TLCoordData> {
 public:
  // IStdDevSurveyCoordinate
  HRESULT SetStdDevPosition(const com::Variant& v) override;
  HRESULT StdDevPosition(com::Variant* v) override;
  HRESULT SetStdDevHeight(const com::Variant& v) override;
  HRESULT StdDevHeight(com::Variant* v) override;
  HRESULT SetM0(const com::Variant& v) override;
  HRESULT M0(com::Variant* v) override;
  HRESULT SetQxx(const com::Variant& v) override;
  HRESULT Qxx(com::Variant* v) override;
  HRESULT SetQxy(const com::Variant& v) override;
  HRESULT Qxy(com::Variant* v) override;
  HRESULT SetQxz(const com::Variant& v) override;
  HRESULT Qxz(com::Variant* v) override;
  HRESULT SetQyy(const com::Variant& v) override;
  HRESULT Qyy(com::Variant* v) override;
  HRESULT SetQyz(const com::Variant& v) override;
  HRESULT Qyz(com::Variant* v) override;
  HRESULT SetQzz(const com::Variant& v) override;
  HRESULT Qzz(com::Variant* v) override;
  HRESULT CopyStdDevFrom(IStdDevSurveyCoordinate* other) override;

  // ISurveyCoordinate
  HRESULT GetObjectIDs(int32_t* objectID, int32_t* classID) override;
  HRESULT SpatialReference(ISpatialReference** reference) override;
  HRESULT SetDate(const com::Variant& v) override;
  HRESULT Date(com::Variant* v) override;
  HRESULT SetEasting(const com::Variant& v) override;
  HRESULT Easting(com::Variant* v) override;
  HRESULT SetNorthing(const com::Variant& v) override;
  HRESULT Northing(com::Variant* v) override;
  HRESULT SetHeight(const com::Variant& v) override;
  HRESULT Height(com::Variant* v) override;
  // The inner coordinate's copy (E_FAIL when it fails), then the accuracy once more.
  HRESULT CopyFrom(ISurveyCoordinate* other) override;

  // ITLSurveyCoordinate
  HRESULT Reserved1(const com::Variant&) override { return E_NOTIMPL; }

 private:
  const CLSID& InnerClass() const override { return CLSID_CoordData; }
  // Calls `operation` of the coordinate inside, reached through the controlling unknown as I;
  // E_FAIL when it cannot be reached, else the operation's result.
  template <class I, class Operation, class... Args>
  HRESULT Forward(Operation operation, Args&&... args);
};

}  // namespace survey
