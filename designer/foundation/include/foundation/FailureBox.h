// FailureBox: the warning box by which an operation reports a failure it caught.
#pragma once

#include <exception>
#include <string>

#include "com/Types.h"

namespace designer {

// The localized failure title `titleId` followed by " (<where>)", as in
// "Unable to get object (RuleTypeWrapper.Object)".
std::string FailureTitle(LONG titleId, const std::string& where);

// The failure's description in a warning box (exclamation icon, OK button) under `title`.
void ShowFailureBox(const std::exception& failure, const std::string& title);

}  // namespace designer
