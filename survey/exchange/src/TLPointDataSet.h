// CTLPointDataSet: survey points with their names, coordinates and accuracy
// ("ovraSurveyDX.TLPointDataSet.1"), around a point set. It holds a spatial reference for its
// coordinates but gives the fields no units.
#pragma once

#include "DataObjectSetBase.h"
#include "ExchangeClassScript.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/DataSets.h"

namespace survey {

class CTLPointDataSet : public CDataObjectSetBase<ITLPointDataSet>,
                        public ExchangeClass<"TLPointDataSet", CLSID_TLPointDataSet> {
 public:
  CTLPointDataSet();
  // Starts with an unknown coordinate system (none when it cannot be made).
  HRESULT FinalConstruct() override;

  HRESULT SpatialReference(ISpatialReference** reference) override;
  HRESULT SetSpatialReference(ISpatialReference* reference) override;

 private:
  com::ComPtr<ISpatialReference> spatialReference_;
};

}  // namespace survey
