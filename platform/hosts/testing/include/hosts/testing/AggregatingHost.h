// Test support: an object of a host that aggregates a server's object, created by class
// identifier, and hands on every identifier it does not know itself.
#pragma once

#include "com/ClassRegistry.h"
#include "com/Object.h"

namespace hosts::testing {

// The host object's own interface.
struct IHostPart : IUnknown {
  COM_INTERFACE_ID("{7A0C1E52-3B8D-4F61-9C27-5D4E8A1B2C3D}");
};

class AggregatingHost : public com::ComObject<IHostPart> {
 public:
  explicit AggregatingHost(CLSID inner) : innerClass_(inner) {}
  HRESULT FinalConstruct() override {
    return CoCreateInstance(innerClass_, ControllingUnknown(), CLSCTX_INPROC_SERVER, IUnknown::kIid,
                            inner_.ReleaseAndGetVoidAddress());
  }

 protected:
  HRESULT QueryFallback(REFIID iid, void** ppv) override {
    return inner_->QueryInterface(iid, ppv);
  }

 private:
  CLSID innerClass_;
  com::ComPtr<IUnknown> inner_;
};

}  // namespace hosts::testing
