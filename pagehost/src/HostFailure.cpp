#include "HostFailure.h"

namespace pagehost {

HostFailure NotRegistered(const std::string& what, const std::string& serverPath) {
  return HostFailure(what + " is not registered: run `regsvr " + serverPath + "` first");
}

}  // namespace pagehost
