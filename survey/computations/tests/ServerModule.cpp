// The classes the tests call directly load their texts from Calcora's own table, compiled into
// the test program as into the server.
#include "survey/common/ServerModule.h"

const survey::ServerModuleNames survey::kServerModule{"Calcora", "ResCalcora"};
