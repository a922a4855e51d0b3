// The converters' interfaces are the survey core's, since hosts find and drive converters
// through them.
#pragma once

#include "surveycore/SurveyDataConverter.h"
