// The merger the tests make in process loads its texts from Fieldora's own table, compiled into
// the test program as into the server.
#include "survey/common/ServerModule.h"

const survey::ServerModuleNames survey::kServerModule{"Fieldora", "ResFieldora"};
