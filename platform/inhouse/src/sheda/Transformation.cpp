/*
 * Sets a display transformation's resolution to the screen's DPI. Both InitTransformation forms do
 * the same, since neither the window nor the rectangle is used.
 */
#include "sheda/Transformation.h"

#include "com/ComPtr.h"
#include "win/Screen.h"

namespace sheda {
namespace {

HRESULT TakeScreenResolution(ITransformation* transformation) {
  if (!transformation) return E_POINTER;
  com::ComPtr<IDisplayTransformation> display;
  // A transformation that does not offer IDisplayTransformation ends here with the error of
  // QueryInterface, its resolution unchanged.
  if (HRESULT hr = transformation->QueryInterface(
          IDisplayTransformation::kIid, reinterpret_cast<void**>(display.ReleaseAndGetAddressOf()));
      FAILED(hr))
    return hr;
  return display->SetResolution(static_cast<double>(win::ScreenDpi()));
}

}  // namespace

HRESULT InitTransformation(ITransformation* transformation, win::HWND) {
  return TakeScreenResolution(transformation);
}

HRESULT InitTransformation(ITransformation* transformation, const win::RECT&) {
  return TakeScreenResolution(transformation);
}

}  // namespace sheda
