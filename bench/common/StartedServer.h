// StartedServer: the converter compiled into a benchmark, started as a host starts its server on
// loading it, so that its texts come from the resource module chosen once: a copy that was not
// started looks for its satellite at every message.
#pragma once

#include "survey/common/ServerModule.h"

namespace bench {

class StartedServer {
 public:
  StartedServer() { survey::StartUpServerModule(); }
  ~StartedServer() { survey::ShutDownServerModule(); }
  StartedServer(const StartedServer&) = delete;
  StartedServer& operator=(const StartedServer&) = delete;
};

}  // namespace bench
