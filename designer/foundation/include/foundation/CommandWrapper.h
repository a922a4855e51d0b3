// CommandWrapper: the cache of outside command objects by command text, one instance in
// Start::g_oCommandWrapper. A new cache is empty; commands are added on their first use.
#pragma once

#include <map>
#include <string>

#include "com/ComPtr.h"

namespace designer {

class CommandWrapper {
 public:
  size_t Count() const { return commands_.size(); }

 private:
  std::map<std::string, com::ComPtr<IUnknown>> commands_;
};

}  // namespace designer
