#include "display/SymbolDrawing.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "display/ViewInterfaces.h"

namespace display {
namespace {

struct DrawRecords {
  std::mutex mutex;
  std::map<win::HDC, std::vector<SymbolDraw>> byDc;
};

DrawRecords& Records() {
  static DrawRecords records;
  return records;
}

HRESULT MapPoints(IGeometry* geometry, std::vector<double>* xy) {
  if (com::ComPtr<IPoint> point;
      SUCCEEDED(geometry->QueryInterface(IPoint::kIid, point.ReleaseAndGetVoidAddress()))) {
    double x = 0, y = 0;
    if (HRESULT hr = point->QueryCoords(&x, &y); FAILED(hr)) return hr;
    *xy = {x, y};
    return S_OK;
  }
  if (com::ComPtr<IEnvelope> envelope;
      SUCCEEDED(geometry->QueryInterface(IEnvelope::kIid, envelope.ReleaseAndGetVoidAddress()))) {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    if (HRESULT hr = envelope->QueryCoords(&xMin, &yMin, &xMax, &yMax); FAILED(hr)) return hr;
    *xy = {xMin, yMin, xMax, yMin, xMax, yMax, xMin, yMax};
    return S_OK;
  }
  com::ComPtr<IPointCollection> vertices;
  if (FAILED(geometry->QueryInterface(IPointCollection::kIid, vertices.ReleaseAndGetVoidAddress())))
    return E_INVALIDARG;  // nothing to place a symbol at
  int32_t count = 0;
  if (HRESULT hr = vertices->PointCount(&count); FAILED(hr)) return hr;
  xy->clear();
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IPoint> vertex;
    double x = 0, y = 0;
    if (HRESULT hr = vertices->Point(i, vertex.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
    if (HRESULT hr = vertex->QueryCoords(&x, &y); FAILED(hr)) return hr;
    xy->push_back(x);
    xy->push_back(y);
  }
  return S_OK;
}

win::RECT Bounds(const std::vector<win::POINT>& points) {
  win::RECT bounds;
  if (points.empty()) return bounds;
  bounds = {points[0].x, points[0].y, points[0].x, points[0].y};
  for (const win::POINT& p : points) {
    bounds.left = std::min(bounds.left, p.x);
    bounds.top = std::min(bounds.top, p.y);
    bounds.right = std::max(bounds.right, p.x);
    bounds.bottom = std::max(bounds.bottom, p.y);
  }
  return bounds;
}

}  // namespace

const std::vector<SymbolDraw>& RecordedSymbolDraws(win::HDC dc) {
  DrawRecords& records = Records();
  std::lock_guard lock(records.mutex);
  return records.byDc[dc];
}

void ClearRecordedSymbolDraws(win::HDC dc) {
  DrawRecords& records = Records();
  std::lock_guard lock(records.mutex);
  records.byDc[dc].clear();
}

HRESULT RecordSymbolDraw(win::HDC dc, SymbolDraw draw) {
  if (!dc) return E_INVALIDARG;
  DrawRecords& records = Records();
  std::lock_guard lock(records.mutex);
  records.byDc[dc].push_back(std::move(draw));
  return S_OK;
}

HRESULT DevicePoints(ITransformation* transformation, IGeometry* geometry,
                     std::vector<win::POINT>* points) {
  if (!geometry || !points) return E_POINTER;
  std::vector<double> xy;
  if (HRESULT hr = MapPoints(geometry, &xy); FAILED(hr)) return hr;
  const int32_t count = static_cast<int32_t>(xy.size() / 2);
  std::vector<int32_t> device(xy.size());
  if (transformation) {
    if (HRESULT hr =
            transformation->TransformPointsFI(kTransformToDevice, count, xy.data(), device.data());
        FAILED(hr))
      return hr;
  } else {
    std::transform(xy.begin(), xy.end(), device.begin(),
                   [](double v) { return static_cast<int32_t>(std::lround(v)); });
  }
  points->clear();
  for (int32_t i = 0; i < count; ++i) points->push_back({device[2 * i], device[2 * i + 1]});
  return S_OK;
}

HRESULT RecordRectangleDraw(REFCLSID symbolClass, win::HDC dc, const win::RECT& rect) {
  return RecordSymbolDraw(dc, {symbolClass, rect, {}});
}

HRESULT RecordGeometryDraw(REFCLSID symbolClass, win::HDC dc, ITransformation* transformation,
                           IGeometry* geometry) {
  if (!dc) return E_INVALIDARG;
  std::vector<win::POINT> points;
  if (HRESULT hr = DevicePoints(transformation, geometry, &points); FAILED(hr)) return hr;
  const win::RECT bounds = Bounds(points);
  return RecordSymbolDraw(dc, {symbolClass, bounds, std::move(points)});
}

}  // namespace display
