// CTLPointDataSet: survey points with their names, coordinates and accuracy
// ("ovraSurveyDX.TLPointDataSet.1"), around a point set. It holds a spatial reference for its
// coordinates but gives the fields no units.
#pragma once

#include "DataSetSchemas.h"
#include "ExchangeClassScript.h"
#include "SpatialReferenceDataSet.h"
#include "survey/types/DataObjects.h"
#include "survey/types/DataSets.h"
#include "surveycore/DataSetKind.h"

namespace survey {

class CTLPointDataSet : public CSpatialReferenceDataSet<ITLPointDataSet>,
                        public ExchangeClass<"TLPointDataSet", CLSID_TLPointDataSet> {
 public:
  CTLPointDataSet()
      : CSpatialReferenceDataSet(CLSID_PointDataSet, CLSID_TLPointData, kDataSetKindSurveyPoint,
                                 kTLPointSchema) {}
};

}  // namespace survey
