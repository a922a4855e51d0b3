/*
 * Converts between map and device coordinates, and keeps the state that a screen display and an
 * active view hand out. Scale derives the pixels per map unit from the device frame and the
 * visible bounds; Points and Measures build on it, and the eight typed Transform methods forward
 * to those two. When no usable scale exists, the numbers pass through unscaled instead of failing.
 * ScreenDisplay stores its invalidations in a list. Several getters ask InjectedResult first and
 * return its failure in place of their value.
 */
#include "display/View.h"

#include <cmath>
#include <type_traits>

#include "com/OutParam.h"

namespace display {
namespace {

// Integral outputs are rounded to the nearest whole number, halves away from zero: 2.5 becomes 3
// and -2.5 becomes -3. A plain cast would cut towards zero and shift pixels. The constexpr branch
// leaves double results unrounded.
template <class Out>
Out ToOut(double value) {
  if constexpr (std::is_integral_v<Out>)
    return static_cast<Out>(std::lround(value));
  else
    return value;
}

}  // namespace

// Answers false when there are no bounds, or when the frame or the bounds have no positive width
// and height, which also keeps both divisors above zero. QueryCoords may already have written xMin
// and yMax by then, so callers must use the four outputs only after true. Frame and bounds are
// read afresh on each call, so no cached scale can go stale.
bool DisplayTransformation::Scale(double* sx, double* sy, double* xMin, double* yMax) const {
  double yMin = 0, xMax = 0;
  const double width = frame_.right - frame_.left, height = frame_.bottom - frame_.top;
  if (!bounds_ || width <= 0 || height <= 0 ||
      FAILED(bounds_->QueryCoords(xMin, &yMin, &xMax, yMax)) || xMax <= *xMin || *yMax <= yMin)
    return false;
  *sx = width / (xMax - *xMin);
  *sy = height / (*yMax - yMin);
  return true;
}

// Handles count x,y pairs, so both arrays need 2 * count elements. The y axis is flipped because
// map y grows upwards and device y downwards. With bounds 0..100 by 0..50 and a 200 by 100 frame
// at the origin, both scales are 2, and map (10, 20) becomes x = 10 * 2 = 20 and y = (50 - 20) * 2
// = 60.
template <class In, class Out>
HRESULT DisplayTransformation::Points(int32_t direction, int32_t count, const In* in,
                                      Out* out) const {
  if (count < 0 || (direction != kTransformToDevice && direction != kTransformToMap))
    return E_INVALIDARG;
  // Null arrays are accepted for a count of zero, since the loop then touches neither.
  if (count > 0 && (!in || !out)) return E_POINTER;
  double sx = 1, sy = 1, xMin = 0, yMax = 0;
  const bool scaled = Scale(&sx, &sy, &xMin, &yMax);
  for (int32_t i = 0; i < count; ++i) {
    // Both coordinates are read before either is written, so a caller may pass the same array as
    // input and output.
    double x = in[2 * i], y = in[2 * i + 1];
    if (scaled && direction == kTransformToDevice) {
      x = frame_.left + (x - xMin) * sx;
      y = frame_.top + (yMax - y) * sy;
    } else if (scaled) {
      // The exact inverse of the device branch: divide by the scale, then add the map origin back.
      x = xMin + (x - frame_.left) / sx;
      y = yMax - (y - frame_.top) / sy;
    }
    out[2 * i] = ToOut<Out>(x);
    out[2 * i + 1] = ToOut<Out>(y);
  }
  return S_OK;
}

// Lengths have no position, so neither origin nor flip applies, and the horizontal scale serves as
// the one factor. With sx = 2, a map length of 5 becomes 10 pixels, and 10 pixels become 5 again.
// Here count is the number of single values, not of pairs.
template <class In, class Out>
HRESULT DisplayTransformation::Measures(int32_t direction, int32_t count, const In* in,
                                        Out* out) const {
  if (count < 0 || (direction != kTransformToDevice && direction != kTransformToMap))
    return E_INVALIDARG;
  if (count > 0 && (!in || !out)) return E_POINTER;
  double sx = 1, sy = 1, xMin = 0, yMax = 0;
  const double factor = Scale(&sx, &sy, &xMin, &yMax) ? sx : 1.0;
  for (int32_t i = 0; i < count; ++i)
    out[i] = ToOut<Out>(direction == kTransformToDevice ? in[i] * factor : in[i] / factor);
  return S_OK;
}

HRESULT DisplayTransformation::TransformMeasuresFF(int32_t direction, int32_t count,
                                                   const double* in, double* out) {
  return Measures(direction, count, in, out);
}
HRESULT DisplayTransformation::TransformMeasuresFI(int32_t direction, int32_t count,
                                                   const double* in, int32_t* out) {
  return Measures(direction, count, in, out);
}
HRESULT DisplayTransformation::TransformMeasuresIF(int32_t direction, int32_t count,
                                                   const int32_t* in, double* out) {
  return Measures(direction, count, in, out);
}
HRESULT DisplayTransformation::TransformMeasuresII(int32_t direction, int32_t count,
                                                   const int32_t* in, int32_t* out) {
  return Measures(direction, count, in, out);
}
HRESULT DisplayTransformation::TransformPointsFF(int32_t direction, int32_t count, const double* in,
                                                 double* out) {
  return Points(direction, count, in, out);
}
// Results are rounded to whole numbers here, so a round trip through the integer variants can lose
// the fraction.
HRESULT DisplayTransformation::TransformPointsFI(int32_t direction, int32_t count, const double* in,
                                                 int32_t* out) {
  return Points(direction, count, in, out);
}
HRESULT DisplayTransformation::TransformPointsIF(int32_t direction, int32_t count,
                                                 const int32_t* in, double* out) {
  return Points(direction, count, in, out);
}
HRESULT DisplayTransformation::TransformPointsII(int32_t direction, int32_t count,
                                                 const int32_t* in, int32_t* out) {
  return Points(direction, count, in, out);
}

HRESULT DisplayTransformation::Resolution(double* dpi) {
  return com::Out(dpi, resolution_);
}

// Written as a negated comparison so that NaN is refused along with zero and negative values. A
// refused value leaves the earlier resolution in place. Scale does not use the resolution, so
// changing it moves no coordinates.
HRESULT DisplayTransformation::SetResolution(double dpi) {
  if (!(dpi > 0)) return E_INVALIDARG;
  resolution_ = dpi;
  return S_OK;
}

// An injected failure is returned before the output is touched.
HRESULT DisplayTransformation::DeviceFrame(win::RECT* frame) {
  if (HRESULT hr = InjectedResult("DeviceFrame"); FAILED(hr)) return hr;
  return com::Out(frame, frame_);
}

HRESULT DisplayTransformation::VisibleBounds(IEnvelope** bounds) {
  if (HRESULT hr = InjectedResult("VisibleBounds"); FAILED(hr)) return hr;
  return bounds_.CopyTo(bounds);
}

HRESULT DisplayTransformation::SpatialReference(ISpatialReference** reference) {
  if (HRESULT hr = InjectedResult("SpatialReference"); FAILED(hr)) return hr;
  return reference_.CopyTo(reference);
}

// The pointer is taken without a check, and the next SpatialReference call hands out what was set
// here.
HRESULT DisplayTransformation::SetSpatialReference(ISpatialReference* reference) {
  reference_ = reference;
  return S_OK;
}

HRESULT ScreenDisplay::DisplayTransformation(IDisplayTransformation** transformation) {
  if (HRESULT hr = InjectedResult("DisplayTransformation"); FAILED(hr)) return hr;
  return transformation_.CopyTo(transformation);
}

// Adds one entry to invalidations_ and paints nothing. A null area stands for the whole display,
// with the coordinates left at zero.
HRESULT ScreenDisplay::Invalidate(IEnvelope* area, VARIANT_BOOL erase, LONG cacheId) {
  Invalidation made{true, 0, 0, 0, 0, erase != VARIANT_FALSE, cacheId};
  if (area) {
    made.whole = false;
    // A failing envelope returns here, before the push, so no half-filled entry reaches the list.
    if (HRESULT hr = area->QueryCoords(&made.xMin, &made.yMin, &made.xMax, &made.yMax); FAILED(hr))
      return hr;
  }
  invalidations_.push_back(made);
  return S_OK;
}

HRESULT ActiveView::ScreenDisplay(IScreenDisplay** display) {
  if (HRESULT hr = InjectedResult("ScreenDisplay"); FAILED(hr)) return hr;
  return display_.CopyTo(display);
}

}  // namespace display
