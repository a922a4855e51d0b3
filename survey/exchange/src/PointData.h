// CPointData: a survey point of a point set ("ovraSurveyDX.PointData.1"), which holds only a
// geometry: a clone of the one put.
#pragma once

#include "DataObjectBase.h"
#include "DataObjectSupport.h"
#include "ExchangeClassScript.h"
#include "GeometryCopy.h"
#include "geometry/GeometryInterfaces.h"
#include "survey/types/DataObjects.h"
#include "surveycore/DataExchangeClasses.h"

namespace survey {

class CPointData
    : public CDataObjectBase<IPointData, IPointDataGeometryHeld, CSupportErrorInfoFor<IPointData>>,
      public ExchangeClass<"PointData", CLSID_PointData> {
 public:
  // IPointData
  HRESULT Geometry(IGeometry** geometry) override;
  HRESULT SetGeometry(IGeometry* geometry) override;
  // IPointDataGeometryHeld
  HRESULT GeometryHeld() override;

 private:
  const CLSID& InnerClass() const override { return surveycore::kClsidPrivateDataObject; }
};

}  // namespace survey
