#include "VxSymbolPreview.h"

#include "Member.h"

namespace schematic {

HRESULT VxSymbolPreview::BindToWindow(LONG hWnd) {
  return Member("IVxSymbolPreview.BindToWindow", [&] { hWnd_ = hWnd; });
}

HRESULT VxSymbolPreview::BoundWindow(LONG* hWnd) {
  return Member("IVxSymbolPreview.BoundWindow", [&] {
    com::RequireOut(hWnd);
    *hWnd = hWnd_;
  });
}

HRESULT VxSymbolPreview::ShowElementType(const com::Bstr& elementType) {
  return Member("IVxSymbolPreview.ShowElementType",
                [&] { shown_ = "ElementType " + elementType.str(); });
}

HRESULT VxSymbolPreview::ShowPropertyLabel(const com::Bstr& elementType, const com::Bstr& property,
                                           const com::Bstr& value) {
  return Member("IVxSymbolPreview.ShowPropertyLabel", [&] {
    shown_ = "Property " + elementType.str() + "." + property.str() + "=" + value.str();
  });
}

HRESULT VxSymbolPreview::ShowFlagModel(const com::Bstr& flagModel) {
  return Member("IVxSymbolPreview.ShowFlagModel", [&] { shown_ = "FlagModel " + flagModel.str(); });
}

HRESULT VxSymbolPreview::ShowPatternModel(const com::Bstr& patternModel) {
  return Member("IVxSymbolPreview.ShowPatternModel",
                [&] { shown_ = "PatternModel " + patternModel.str(); });
}

HRESULT VxSymbolPreview::Shown(com::Bstr* subject) {
  return Member("IVxSymbolPreview.Shown", [&] { PutText(subject, shown_); });
}

}  // namespace schematic
