// CallFailures: what a display stand-in's tests use to make its operations fail. An operation
// named here answers the code given, on every call, until the switch is cleared.
#pragma once

#include <map>
#include <string>

#include "com/HResult.h"

namespace display {

class CallFailures {
 public:
  // `operation` is the interface operation's name, as the class's header lists it.
  void FailCall(const std::string& operation, HRESULT hr) { failures_[operation] = hr; }
  void ClearFailures() { failures_.clear(); }

 protected:
  // The code set for `operation`, else S_OK.
  HRESULT ScriptedResult(const char* operation) const {
    auto found = failures_.find(operation);
    return found == failures_.end() ? S_OK : found->second;
  }

 private:
  std::map<std::string, HRESULT, std::less<>> failures_;
};

}  // namespace display
