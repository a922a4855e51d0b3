// CCoordData: the coordinate of a survey point in a coordinate set ("ovraSurveyDX.CoordData.1"),
// presented as a survey coordinate over the fields of the coordinate schema, with an attached
// result object and the units the set gives its fields. "PositionType" (own field 0) has no
// operation; it is reached through IDataObject.
#pragma once

#include "DataObjectSupport.h"
#include "ExchangeClassScript.h"
#include "FieldCoordinate.h"
#include "survey/types/DataObjects.h"
#include "survey/types/SurveyCoordinateUnitDef.h"
#include "surveycore/DataExchangeClasses.h"

namespace survey {

class CCoordData
    : public CFieldCoordinate<CCoordData, ICoordData, ISurveyCoordinate, CSurveyResultsSlot,
                              ISurveyCoordinateUnitDef, CSupportErrorInfoFor<ICoordData>>,
      public ExchangeClass<"CoordData", CLSID_CoordData> {
 public:
  static constexpr CoordinateFields kFields{.m0 = 1,
                                            .easting = 2,
                                            .northing = 3,
                                            .height = 4,
                                            .qxx = 5,
                                            .qxy = 6,
                                            .qxz = 7,
                                            .qyy = 8,
                                            .qyz = 9,
                                            .qzz = 10,
                                            .date = 11};
  static constexpr HRESULT kNullM0 = E_INVALIDARG;
  static HRESULT FieldResult(HRESULT hr) { return StorageResult(hr); }

  // ISurveyCoordinate
  // A coordinate data object identifies no stored point: E_NOTIMPL with both values -1.
  HRESULT GetObjectIDs(int32_t* objectID, int32_t* classID) override;
  // The holding set's; E_UNEXPECTED for an object that no coordinate set holds.
  HRESULT SpatialReference(ISpatialReference** reference) override;
  // Northing, Easting, Height, Date, then the accuracy; not the spatial reference.
  HRESULT CopyFrom(ISurveyCoordinate* other) override;

  // ISurveyCoordinateUnitDef: the units the holding set gave "Easting" and "Height"; E_FAIL
  // while the set has none.
  HRESULT PositionUnit(IScalarReference** unit) override;
  HRESULT HeightUnit(IScalarReference** unit) override;

 private:
  const CLSID& InnerClass() const override { return surveycore::kClsidPrivateDataObject; }
};

}  // namespace survey
