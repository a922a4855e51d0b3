// EngineError: why an entry point answers 0. The message is the line written to the error file
// and names the settings value, station or observation concerned.
#pragma once

#include <stdexcept>
#include <string>

namespace adjustengine {

class EngineError : public std::runtime_error {
 public:
  explicit EngineError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace adjustengine
