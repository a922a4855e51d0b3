#include "foundation/VexloUtilsExt.h"

#include "foundation/SchematicObjectMgr.h"
#include "foundation/Start.h"

namespace designer::VexloUtilsExt {

void CloseProject() {
  if (Start::g_oSchematicObjectMgr) Start::g_oSchematicObjectMgr->CloseCurrentProject();
}

}  // namespace designer::VexloUtilsExt
