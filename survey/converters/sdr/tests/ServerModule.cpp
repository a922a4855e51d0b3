// The texts of the format object linked into the tests come from Marlix's table.
#include "survey/common/ServerModule.h"

const survey::ServerModuleNames survey::kServerModule{"Marlix", "ResMarlix"};
