// A reason the host cannot show what it was asked for (a missing file, an unknown symbol, a
// server that is not registered): said on standard error, with a failure status.
#pragma once

#include <stdexcept>
#include <string>

namespace pagehost {

class HostFailure : public std::runtime_error {
 public:
  explicit HostFailure(const std::string& what) : std::runtime_error(what) {}
};

// The failure of a class a registered server should provide: the server to register.
HostFailure NotRegistered(const std::string& what, const std::string& serverPath);

}  // namespace pagehost
