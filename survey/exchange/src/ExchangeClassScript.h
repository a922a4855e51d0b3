// The registration script of a class of the data exchange server: the survey data exchange
// classes' common form (survey/common/SurveyDXClassScript.h).
#pragma once

#include "survey/common/SurveyDXClassScript.h"

namespace survey {

template <ScriptText Name, GUID Clsid, ScriptText DefaultPrefix = "ovraSurveyDX.">
using ExchangeClass = SurveyDXClass<Name, Clsid, DefaultPrefix>;

}  // namespace survey
