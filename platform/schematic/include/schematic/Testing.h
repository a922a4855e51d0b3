// Failure injection for tests: any member of the model can be made to fail.
//
// Members are named "<Interface>.<Member>", as "IVxElementType.SetEffect" or
// "IVxDatasetLock.SetHolder". A failing member returns `hr` with thread error
// information carrying `description` and the member's name as source, and
// changes nothing.
#pragma once

#include <string>

#include "com/HResult.h"

namespace schematic::testing {

// `times` calls fail (-1: every call until cleared).
void FailMember(const std::string& member, HRESULT hr, const std::string& description,
                int times = -1);
void ClearMemberFailures();

}  // namespace schematic::testing
