// The geometry helpers of the representation model: the vertices of a geometry in map units, a
// new geometry from vertices, and lines and fills drawn in pixels with the recorded drawing
// services. Multi-part geometries are taken as one run of vertices.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "display/RepresentationRuleInterfaces.h"

namespace display {

struct MapVertices {
  LONG type = 0;  // geometry::GeometryType
  std::vector<std::pair<double, double>> points;
};

// A point's, a polyline's or a polygon's vertices; E_INVALIDARG for no geometry or another kind.
HRESULT ReadVertices(IGeometry* geometry, MapVertices* vertices);
// A new point, polyline or polygon of the vertices.
HRESULT MakeGeometry(const MapVertices& vertices, IGeometry** geometry);
std::vector<win::POINT> ToPixels(IDrawingDisplay* display, const MapVertices& vertices);

// A path through the pixels with a pen of that width and colour.
void DrawPixelPath(win::HDC dc, const std::vector<win::POINT>& pixels, int width,
                   win::COLORREF color);
// Fills a ring (even-odd) with lines `spacing` pixels apart turned by `angle` degrees; each
// line's colour comes from `colorAt` with its place across the ring, 0 to 1.
void FillPixelRing(win::HDC dc, const std::vector<win::POINT>& ring, int spacing, double angle,
                   const std::function<win::COLORREF(double)>& colorAt);
// The colour `fraction` (0 to 1) of the way from one colour to another.
win::COLORREF Blend(win::COLORREF from, win::COLORREF to, double fraction);
// The colour of an IColor object, black for none.
win::COLORREF ColorOfObject(IUnknown* color);

}  // namespace display
