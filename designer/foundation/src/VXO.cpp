/*
 * Creates the project object and shares it through Start, with logging switched off at both
 * construction and destruction.
 */
#include "foundation/VXO.h"

#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "foundation/Start.h"

namespace designer {

VXO::VXO() {
  Start::g_bLogEnabled = false;
  com::ThrowIfFailed(com::CreateObject(kVxProjectClsid, &project_));
  Start::g_oProject = project_;
}

VXO::~VXO() {
  Start::g_bLogEnabled = false;
  Start::g_sLogFile.clear();
}

}  // namespace designer
