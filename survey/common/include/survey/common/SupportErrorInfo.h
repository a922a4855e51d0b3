// ISupportErrorInfo of a class that answers S_OK for its own interface only.
#pragma once

#include "com/ErrorInfo.h"

namespace survey {

// A class lists it among its interfaces.
template <class OwnInterface>
class CSupportErrorInfoFor : public ISupportErrorInfo {
 public:
  HRESULT InterfaceSupportsErrorInfo(REFIID iid) override {
    return iid == OwnInterface::kIid ? S_OK : S_FALSE;
  }

 protected:
  ~CSupportErrorInfoFor() = default;
};

}  // namespace survey
