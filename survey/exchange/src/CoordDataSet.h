// CCoordDataSet: the coordinates of survey points ("ovraSurveyDX.CoordDataSet.1"), with the
// spatial reference that gives "Easting", "Northing" and "Height" their units.
#pragma once

#include "DataSetSchemas.h"
#include "ExchangeClassScript.h"
#include "SpatialReferenceDataSet.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"
#include "surveycore/DataExchangeClasses.h"
#include "surveycore/DataSetKind.h"

namespace survey {

class CCoordDataSet : public CSpatialReferenceDataSet<ICoordDataSet>,
                      public ExchangeClass<"CoordDataSet", CLSID_CoordDataSet> {
 public:
  CCoordDataSet()
      : CSpatialReferenceDataSet(surveycore::kClsidPrivateDataSet, CLSID_CoordData,
                                 kDataSetKindCoordinate, kCoordinateSchema) {}

 protected:
  // Asked of the outermost layer, so that a coordinate set inside a TL set finds the schema too.
  HRESULT ReferenceChanged(ISpatialReference* reference) override {
    return ApplyCoordinateUnits(ControllingUnknown(), reference);
  }
};

}  // namespace survey
