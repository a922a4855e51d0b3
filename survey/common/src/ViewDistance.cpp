/*
 * Converts a length in screen pixels to map units, using the ratio of the view's visible map width
 * to its device width. The result is set to -1 first and stays so on any later failure. Just the
 * horizontal scale is used.
 */
#include "survey/common/ViewDistance.h"

#include "com/ComPtr.h"
#include "display/ViewInterfaces.h"
#include "geometry/GeometryInterfaces.h"

namespace survey {

HRESULT PixelsToMapDistance(IUnknown* view, double pixels, double* distance) {
  if (!distance) return E_POINTER;
  *distance = -1;
  if (!view) return E_INVALIDARG;
  com::ComPtr<IActiveView> activeView;
  com::ComPtr<IScreenDisplay> display;
  com::ComPtr<IDisplayTransformation> transformation;
  com::ComPtr<IEnvelope> bounds;
  win::RECT frame;
  double visibleWidth = 0;
  if (FAILED(com::QueryTo(view, &activeView)) ||
      FAILED(activeView->ScreenDisplay(display.ReleaseAndGetAddressOf())) || !display ||
      FAILED(display->DisplayTransformation(transformation.ReleaseAndGetAddressOf())) ||
      !transformation || FAILED(transformation->DeviceFrame(&frame)) ||
      FAILED(transformation->VisibleBounds(bounds.ReleaseAndGetAddressOf())) || !bounds ||
      FAILED(bounds->Width(&visibleWidth)))
    return E_FAIL;
  const int32_t deviceWidth = frame.right - frame.left;
  // Guards the division below. For example, 10 pixels on a frame 1000 pixels wide showing 2000 map
  // units give 20.
  if (deviceWidth == 0) return E_FAIL;
  *distance = pixels * visibleWidth / deviceWidth;
  return S_OK;
}

}  // namespace survey
