#include "VxSymbolPreview.h"

#include "Member.h"

namespace schematic {

HRESULT VxSymbolPreview::BindToWindow(LONG hWnd) {
  return Member("IVxSymbolPreview.BindToWindow", [&] { hWnd_ = hWnd; });
}

HRESULT VxSymbolPreview::BoundWindow(LONG* hWnd) {
  return Member("IVxSymbolPreview.BoundWindow", [&] {
    CheckOut(hWnd);
    *hWnd = hWnd_;
  });
}

}  // namespace schematic
