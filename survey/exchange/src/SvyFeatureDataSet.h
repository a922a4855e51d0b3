// CSvyFeatureDataSet: the survey features of one feature code ("ovraSurveyDX.SvyFeatureDataSet.1";
// the set's name is the code), with the geometry type they share.
#pragma once

#include "DataObjectSetBase.h"
#include "ExchangeClassScript.h"
#include "survey/types/DataSets.h"

namespace survey {

class CSvyFeatureDataSet : public CDataObjectSetBase<ISvyFeatureDataSet>,
                           public ExchangeClass<"SvyFeatureDataSet", CLSID_SvyFeatureDataSet> {
 public:
  CSvyFeatureDataSet();

  HRESULT ShapeType(int32_t* shapeType) override;
  // The type may change while the set is empty; once it holds objects, a type once set stays.
  HRESULT SetShapeType(int32_t shapeType) override;

 private:
  int32_t shapeType_ = 0;
};

}  // namespace survey
