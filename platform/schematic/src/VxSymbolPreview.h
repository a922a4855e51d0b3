// VxSymbolPreview: draws symbol previews into a bound window; headless, it keeps the binding.
#pragma once

#include "com/Object.h"
#include "schematic/UserInterfaces.h"

namespace schematic {

class VxSymbolPreview : public com::ComObject<IVxSymbolPreview> {
 public:
  static constexpr GUID kClsid = kClsidVxSymbolPreview;
  static constexpr const char* kProgId = "ovraSchematicUI.VxSymbolPreview.1";

  HRESULT BindToWindow(LONG hWnd) override;
  HRESULT BoundWindow(LONG* hWnd) override;

 private:
  LONG hWnd_ = 0;
};

}  // namespace schematic
