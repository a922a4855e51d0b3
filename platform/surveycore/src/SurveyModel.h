// SurveyModel: the fields every survey has. The first, "PREFIX", holds the prefix that point
// names of an import carry to name their survey.
#pragma once

#include "com/Object.h"
#include "surveycore/SurveyClasses.h"
#include "surveycore/SurveyDatasetInterfaces.h"

namespace surveycore {

class SurveyModel : public com::ComObject<ISurveyModel> {
 public:
  static constexpr GUID kClsid = kClsidSurveyModel;

  HRESULT SurveyFields(IFields** fields) override;
};

}  // namespace surveycore
