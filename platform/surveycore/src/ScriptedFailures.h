// The failures tests asked for (surveycore/Failures.h), as the operations meet them.
#pragma once

#include "com/HResult.h"

namespace surveycore {

// Counts a call of `operation`; its scripted failure, else S_OK.
HRESULT ScriptedResult(const char* operation);

}  // namespace surveycore
