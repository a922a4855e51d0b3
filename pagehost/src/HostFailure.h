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

// Throws "cannot open the <kind> <path>: <why>" unless `path` is a regular file (or a link to
// one): a host opening a file must neither make it nor wait on a FIFO.
void RequireFileToOpen(const std::string& kind, const std::string& path);

}  // namespace pagehost
