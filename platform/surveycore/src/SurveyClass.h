// Survey classes of a survey dataset, one per kind of object.
#pragma once

#include "surveycore/SurveyDatasetInterfaces.h"

namespace surveycore {

class SurveyDataset;

// A class object of a kind (SurveyObjectKind) of the dataset.
HRESULT MakeSurveyClass(SurveyDataset* dataset, int32_t kind, ISurveyClass** surveyClass);

}  // namespace surveycore
