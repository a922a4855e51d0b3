// HostApplicationInfo: what the running host application tells its add-ons about itself. The
// host sets its name at start-up; creation fails on demand through the class registry's switch
// (com::testing::FailCreation with HostApplicationInfo::kClsid).
#pragma once

#include <string>

#include "com/Bstr.h"
#include "com/Object.h"
#include "display/ClassIds.h"

struct IHostApplicationInfo : IUnknown {
  COM_INTERFACE_ID("{8E52B9A5-307B-11D2-94C9-080009EEBECB}");
  // The name the host set ("" before it set one).
  virtual HRESULT Name(com::Bstr* name) = 0;
};

namespace display {

// Called by the host as it starts.
void SetHostApplicationName(std::string name);

class HostApplicationInfo : public com::ComObject<IHostApplicationInfo> {
 public:
  static constexpr GUID kClsid = kClsidHostApplicationInfo;
  static constexpr const char* kDescription = "HostApplicationInfo Class";

  HRESULT Name(com::Bstr* name) override;
};

}  // namespace display
