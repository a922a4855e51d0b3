/*
 * Moves geometries between map units and pixels, and draws pixel paths, hatched rings and blended
 * colours. ReadVertices flattens a point, polyline or polygon into MapVertices, ToPixels converts
 * those for a display, and MakeGeometry builds a geometry object back from them. FillPixelRing
 * cuts a ring into line segments and draws each through DrawPixelPath. The functions share no
 * state.
 */
#include "PixelGeometry.h"

#include "SymbolCanvas.h"

#include <algorithm>
#include <cmath>

#include "com/ClassRegistry.h"
#include "com/OutParam.h"
#include "display/ColorInterfaces.h"
#include "geometry/Codes.h"

namespace display {

HRESULT ReadVertices(IGeometry* geometry, MapVertices* vertices) {
  if (!geometry || !vertices) return E_INVALIDARG;
  // Emptied before anything can fail below, so vertices of an earlier call never mix with the new
  // ones.
  vertices->points.clear();
  int32_t type = 0;
  if (HRESULT hr = geometry->GeometryType(&type); FAILED(hr)) return hr;
  vertices->type = type;
  if (type == geometry::kGeometryPoint) {
    com::ComPtr<IPoint> point;
    if (HRESULT hr = geometry->QueryInterface(IPoint::kIid, point.ReleaseAndGetVoidAddress());
        FAILED(hr))
      return hr;
    double x = 0, y = 0;
    point->QueryCoords(&x, &y);
    vertices->points.emplace_back(x, y);
    return S_OK;
  }
  // Other kinds are refused here, after the type has been stored but with no points.
  if (type != geometry::kGeometryPolyline && type != geometry::kGeometryPolygon)
    return E_INVALIDARG;
  com::ComPtr<IPointCollection> collection;
  if (HRESULT hr =
          geometry->QueryInterface(IPointCollection::kIid, collection.ReleaseAndGetVoidAddress());
      FAILED(hr))
    return hr;
  int32_t count = 0;
  collection->PointCount(&count);
  for (int32_t i = 0; i < count; ++i) {
    com::ComPtr<IPoint> vertex;
    // A failure midway leaves the vertices read so far in the list, so the result has to be tested
    // before they are used.
    if (HRESULT hr = collection->Point(i, vertex.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
    double x = 0, y = 0;
    vertex->QueryCoords(&x, &y);
    vertices->points.emplace_back(x, y);
  }
  return S_OK;
}

HRESULT MakeGeometry(const MapVertices& vertices, IGeometry** geometry) {
  if (HRESULT hr = com::CheckOut(geometry); FAILED(hr)) return hr;
  if (vertices.type == geometry::kGeometryPoint) {
    com::ComPtr<IPoint> point;
    if (HRESULT hr = com::CreateObject(geometry::kClsidPoint, &point); FAILED(hr)) return hr;
    // With no vertices the new point is handed out without coordinates being put.
    if (!vertices.points.empty())
      point->PutCoords(vertices.points.front().first, vertices.points.front().second);
    return com::Out(geometry, com::ComPtr<IGeometry>(point));
  }
  // Any type other than point and polygon becomes a polyline.
  const CLSID& kind = vertices.type == geometry::kGeometryPolygon ? geometry::kClsidPolygon
                                                                  : geometry::kClsidPolyline;
  com::ComPtr<IPointCollection> collection;
  if (HRESULT hr = com::CreateObject(kind, &collection); FAILED(hr)) return hr;
  for (const auto& [x, y] : vertices.points) {
    com::ComPtr<IPoint> point;
    if (HRESULT hr = com::CreateObject(geometry::kClsidPoint, &point); FAILED(hr)) return hr;
    point->PutCoords(x, y);
    if (HRESULT hr = collection->AddPoint(point.Get()); FAILED(hr)) return hr;
  }
  // Handed out only once every point has been added; on an earlier failure the ComPtr releases the
  // unfinished geometry.
  return com::Out(geometry, collection.As<IGeometry>());
}

std::vector<win::POINT> ToPixels(IDrawingDisplay* display, const MapVertices& vertices) {
  std::vector<win::POINT> pixels;
  for (const auto& [x, y] : vertices.points) {
    win::POINT pixel{};
    // A vertex the display can't convert is dropped, so the result may be shorter than the input
    // and its indexes need not match.
    if (SUCCEEDED(display->ToDevice(x, y, &pixel))) pixels.push_back(pixel);
  }
  return pixels;
}

void DrawPixelPath(win::HDC dc, const std::vector<win::POINT>& pixels, int width,
                   win::COLORREF color) {
  // A single pixel makes no line, and the test also covers the call to front() on an empty list.
  if (pixels.size() < 2) return;
  win::HPEN pen = win::CreatePen(win::PS_SOLID, std::max(width, 1), color);
  win::HGDIOBJ old = win::SelectObject(dc, pen);
  win::MoveToEx(dc, pixels.front().x, pixels.front().y);
  for (size_t i = 1; i < pixels.size(); ++i) win::LineTo(dc, pixels[i].x, pixels[i].y);
  // The old pen goes back first, because GDI doesn't delete an object properly while it is
  // selected into a device context.
  win::SelectObject(dc, old);
  win::DeleteObject(pen);
}

void FillPixelRing(win::HDC dc, const std::vector<win::POINT>& ring, int spacing, double angle,
                   const std::function<win::COLORREF(double)>& colorAt) {
  PixelPath path;
  for (const win::POINT& p : ring)
    path.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
  // A spacing of zero or less counts as one pixel, which keeps the step above zero.
  const double step = std::max(spacing, 1);
  auto pixel = [](PixelPoint p) {
    return win::POINT{static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(p.y))};
  };
  // Each segment is one pixel wide whatever the spacing, so spacing 1 asks for adjoining lines and
  // a larger one for a hatch.
  for (const RingSegment& line : RingLines(path, step, angle, step / 2))
    DrawPixelPath(dc, {pixel(line.from), pixel(line.to)}, 1, colorAt(line.place));
}

win::COLORREF Blend(win::COLORREF from, win::COLORREF to, double fraction) {
  auto channel = [&](int a, int b) {
    // Works in either direction: from 200 to 100 at 0.25 gives 175. Clamping the fraction keeps
    // the result between the two channels and so within a byte.
    return static_cast<win::BYTE>(std::lround(a + (b - a) * std::clamp(fraction, 0.0, 1.0)));
  };
  return win::RGB(channel(win::GetRValue(from), win::GetRValue(to)),
                  channel(win::GetGValue(from), win::GetGValue(to)),
                  channel(win::GetBValue(from), win::GetBValue(to)));
}

win::COLORREF ColorOfObject(IUnknown* color) {
  com::ComPtr<IColor> held;
  // Starts as black, which also stands for an object that has no IColor.
  LONG rgb = 0;
  if (color && SUCCEEDED(color->QueryInterface(IColor::kIid, held.ReleaseAndGetVoidAddress())))
    held->RGB(&rgb);
  return static_cast<win::COLORREF>(rgb);
}

}  // namespace display
