/*
 * Keeps an envelope's four bounds, copied in by SetFromEnvelope and handed back by QueryCorners;
 * until an envelope is set, each bound reads as NaN.
 */
#include "Rectangle.h"
#include "com/OutParam.h"

namespace geometry {

HRESULT Rectangle::SetFromEnvelope(IEnvelope* envelope) {
  if (!envelope) return E_INVALIDARG;
  return envelope->QueryCoords(&xMin_, &yMin_, &xMax_, &yMax_);
}

HRESULT Rectangle::QueryCorners(double* xMin, double* yMin, double* xMax, double* yMax) {
  if (HRESULT hr = com::CheckOut(xMin, yMin, xMax, yMax); FAILED(hr)) return hr;
  *xMin = xMin_;
  *yMin = yMin_;
  *xMax = xMax_;
  *yMax = yMax_;
  return S_OK;
}

}  // namespace geometry
