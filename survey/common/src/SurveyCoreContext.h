// How the survey library creates the survey core's classes. Private to survey/common.
#pragma once

#include "com/Types.h"

namespace survey {

inline constexpr DWORD kSurveyCoreContext =
    CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

}  // namespace survey
