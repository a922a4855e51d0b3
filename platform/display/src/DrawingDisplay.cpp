/*
 * Converts positions and point sizes to device pixels during a drawing session, and holds the
 * centre and zoom of a preview. StartDrawing stores the anchor, scale and rectangle centre the
 * conversions use; without a session, the conversions and DeviceContext answer E_UNEXPECTED.
 */
#include "display/DrawingDisplay.h"

#include <cmath>

#include "com/OutParam.h"
#include "geometry/GeometryInterfaces.h"

namespace display {

HRESULT DrawingDisplay::StartDrawing(LONG /*flags*/, double scale, double dpi, LONG /*reserved*/,
                                     IPoint* anchor, const win::RECT& rect, win::HDC dc) {
  if (!anchor) return E_POINTER;
  // Written as !(x > 0) so that NaN is refused along with zero and negative values; the
  // conversions divide by the scale.
  if (!dc || !(scale > 0) || !(dpi > 0)) return E_INVALIDARG;
  if (HRESULT hr = anchor->QueryCoords(&anchorX_, &anchorY_); FAILED(hr)) return hr;
  dc_ = dc;
  scale_ = scale;
  // A point is 1/72 inch, so 144 dpi gives 2 pixels per point.
  pixelsPerPoint_ = dpi / 72.0;
  centerX_ = (rect.left + rect.right) / 2.0;
  centerY_ = (rect.top + rect.bottom) / 2.0;
  drawing_ = true;
  return S_OK;
}

HRESULT DrawingDisplay::FinishDrawing() {
  drawing_ = false;
  dc_ = 0;
  return S_OK;
}

HRESULT DrawingDisplay::DeviceContext(win::HDC* dc) {
  if (!dc) return E_POINTER;
  if (!drawing_) return E_UNEXPECTED;
  *dc = dc_;
  return S_OK;
}

HRESULT DrawingDisplay::ToDevice(double x, double y, win::POINT* pixel) {
  if (!pixel) return E_POINTER;
  if (!drawing_) return E_UNEXPECTED;
  // At 96 dpi and scale 2 the factor is about 0.667: an x 30 beyond the anchor's lands 20 pixels
  // right of the rectangle's centre.
  const double factor = pixelsPerPoint_ / scale_;
  pixel->x = static_cast<LONG>(std::lround(centerX_ + (x - anchorX_) * factor));
  pixel->y = static_cast<LONG>(std::lround(centerY_ + (y - anchorY_) * factor));
  return S_OK;
}

HRESULT DrawingDisplay::PointsToPixels(double points, double* pixels) {
  if (!pixels) return E_POINTER;
  if (!drawing_) return E_UNEXPECTED;
  *pixels = points * pixelsPerPoint_ / scale_;
  return S_OK;
}

// The reference scale and rotation change nothing a preview shows: it is drawn unrotated at the
// display's own scale.
HRESULT PreviewTransformation::Setup(LONG /*referenceScale*/, double zoom, LONG /*rotation*/) {
  if (!(zoom > 0)) return E_INVALIDARG;
  zoom_ = zoom;
  return S_OK;
}

HRESULT PreviewTransformation::CenterAt(IPoint* center) {
  if (!center) return E_POINTER;
  // Keeps the point object itself, not its coordinates, so later changes to that point show here
  // too.
  center_ = center;
  return S_OK;
}

HRESULT PreviewTransformation::Center(IPoint** center) {
  return com::Out(center, center_);
}

HRESULT PreviewTransformation::Zoom(double* zoom) {
  return com::Out(zoom, zoom_);
}

}  // namespace display
