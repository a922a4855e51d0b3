// CSurveyFeatureData: a survey feature of a feature set ("ovraSurveyDX.SurveyFeatureData.1"). Its
// record is reached through IDataObject; its geometry, a clone of the one put, is kept in the
// record apart from the fields (GeometryCopy) and must be of the type its set holds.
#pragma once

#include "DataObjectBase.h"
#include "DataObjectSupport.h"
#include "ExchangeClassScript.h"
#include "GeometryCopy.h"
#include "geometry/GeometryInterfaces.h"
#include "survey/types/DataObjects.h"
#include "surveycore/DataExchangeClasses.h"

namespace survey {

class CSurveyFeatureData
    : public CDataObjectBase<ISurveyFeatureData, CSupportErrorInfoFor<ISurveyFeatureData>>,
      public ExchangeClass<"SurveyFeatureData", CLSID_SurveyFeatureData> {
 public:
  // ISurveyFeatureData
  HRESULT Geometry(IGeometry** geometry) override;
  // E_UNEXPECTED when no feature set holds the object or no clone can be made; E_FAIL for a type
  // other than the set's. The first geometry put into an object of a set without a type gives
  // the set its type.
  HRESULT SetGeometry(IGeometry* geometry) override;

 private:
  const CLSID& InnerClass() const override { return surveycore::kClsidPrivateDataObject; }
};

}  // namespace survey
