// CTLPointData: a named survey point of a TL point set ("ovraSurveyDX.TLPointData.1"), around a
// point data object: the survey core's point (ITLSurveyPoint) over the fields of the TL point
// schema, with the identifier pair of the stored point it was copied from (its own: a point given
// one is kept by its set).
//
// Field failures are passed through as they came, unlike the coordinate data object's: the
// merger tells the two apart.
#pragma once

#include "DataObjectSupport.h"
#include "ExchangeClassScript.h"
#include "FieldCoordinate.h"
#include "survey/types/DataObjects.h"
#include "surveycore/TLSurveyObjects.h"

namespace survey {

class CTLPointData
    : public CFieldCoordinate<CTLPointData, ITLPointData, ITLSurveyPoint, ISurveyPointDescription,
                              CSupportErrorInfoFor<ITLPointData>>,
      public ExchangeClass<"TLPointData", CLSID_TLPointData> {
 public:
  static constexpr int32_t kNameField = 0;
  static constexpr int32_t kCodeField = 12;
  static constexpr int32_t kDescriptionField = 13;
  static constexpr CoordinateFields kFields{.m0 = 4,
                                            .easting = 1,
                                            .northing = 2,
                                            .height = 3,
                                            .qxx = 5,
                                            .qxy = 6,
                                            .qxz = 7,
                                            .qyy = 8,
                                            .qyz = 9,
                                            .qzz = 10,
                                            .date = 11};
  static constexpr HRESULT kNullM0 = E_POINTER;
  static HRESULT FieldResult(HRESULT hr) { return hr; }

  // ISurveyCoordinate
  // The pair kept from the last CopyFrom, 0 and 0 for a new point.
  HRESULT GetObjectIDs(int32_t* objectID, int32_t* classID) override;
  // The holding set's; E_FAIL for an object that no TL point set holds.
  HRESULT SpatialReference(ISpatialReference** reference) override;
  // The source's identifier pair, Easting, Northing, Height, Date, then the accuracy; not the
  // name or the spatial reference. A source without identifiers (E_NOTIMPL) copies nothing.
  HRESULT CopyFrom(ISurveyCoordinate* other) override;

  // ITLSurveyPoint
  HRESULT SetName(const com::Bstr& name) override;
  // A null text and S_OK while the field holds no string.
  HRESULT Name(com::Bstr* name) override;
  HRESULT Reserved1(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved2(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved3(const com::Variant&, const com::Variant&, const com::Variant&) override {
    return E_NOTIMPL;
  }
  HRESULT Reserved4(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved5(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved6(const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved7(const com::Variant&, const com::Variant&) override { return E_NOTIMPL; }
  HRESULT Reserved8(const com::Variant&, const com::Variant&) override { return E_NOTIMPL; }

  // ISurveyPointDescription: null texts while the fields hold no string.
  HRESULT SetCode(const com::Bstr& code) override;
  HRESULT Code(com::Bstr* code) override;
  HRESULT SetDescription(const com::Bstr& text) override;
  HRESULT Description(com::Bstr* text) override;

 private:
  const CLSID& InnerClass() const override { return CLSID_PointData; }
  HRESULT TextField(int32_t field, com::Bstr* text);
  int32_t objectID_ = 0;
  int32_t classID_ = 0;
};

}  // namespace survey
