// VxSymbolPreview: draws symbol previews into a bound window; headless, it keeps the binding
// and what it drew last.
#pragma once

#include <string>

#include "com/Object.h"
#include "schematic/UserInterfaces.h"

namespace schematic {

class VxSymbolPreview : public com::ComObject<IVxSymbolPreview> {
 public:
  static constexpr GUID kClsid = kClsidVxSymbolPreview;
  static constexpr const char* kProgId = "ovraSchematicUI.VxSymbolPreview.1";

  HRESULT BindToWindow(LONG hWnd) override;
  HRESULT BoundWindow(LONG* hWnd) override;
  HRESULT ShowElementType(const com::Bstr& elementType) override;
  HRESULT ShowPropertyLabel(const com::Bstr& elementType, const com::Bstr& property,
                            const com::Bstr& value) override;
  HRESULT ShowFlagModel(const com::Bstr& flagModel) override;
  HRESULT ShowPatternModel(const com::Bstr& patternModel) override;
  HRESULT Shown(com::Bstr* subject) override;

 private:
  LONG hWnd_ = 0;
  std::string shown_;
};

}  // namespace schematic
