// CCoordDataSet: the coordinates of survey points ("ovraSurveyDX.CoordDataSet.1"), with the
// spatial reference that gives "Easting", "Northing" and "Height" their units.
#pragma once

#include "DataObjectSetBase.h"
#include "ExchangeClassScript.h"
#include "geometry/SpatialReferenceInterfaces.h"
#include "survey/types/DataSets.h"

namespace survey {

class CCoordDataSet : public CDataObjectSetBase<ICoordDataSet>,
                      public ExchangeClass<"CoordDataSet", CLSID_CoordDataSet> {
 public:
  CCoordDataSet();
  // Starts with an unknown coordinate system (none when it cannot be made).
  HRESULT FinalConstruct() override;

  HRESULT SpatialReference(ISpatialReference** reference) override;
  // The reference is held at once, and stays held when a later step fails.
  HRESULT SetSpatialReference(ISpatialReference* reference) override;

 private:
  com::ComPtr<ISpatialReference> spatialReference_;
};

}  // namespace survey
