/*
 * Turns a geometry into the pixel positions where markers go: the point itself, even steps along a
 * line, or the middle of a polygon's extent. Each placement accepts one geometry type, and its
 * Positions reads the vertices through ReadVertices and converts them with ToPixels before working
 * purely in pixels. The caller's list is replaced, not added to. A geometry of another type gives
 * an empty list with S_OK, while a null list or display gives E_POINTER.
 */
#include <cmath>

#include "PixelGeometry.h"
#include "display/SymbolLayers.h"
#include "geometry/Codes.h"

namespace display {
namespace {

// The vertices of a geometry the placement accepts, in pixels; empty otherwise.
std::vector<win::POINT> AcceptedPixels(IGeometry* geometry, IDrawingDisplay* display,
                                       LONG acceptedType) {
  MapVertices vertices;
  // An unreadable geometry and one of the wrong type come out alike, as no vertices, so callers
  // need only test for empty.
  if (FAILED(ReadVertices(geometry, &vertices)) || vertices.type != acceptedType) return {};
  return ToPixels(display, vertices);
}

HRESULT AcceptsOnly(LONG acceptedType, LONG geometryType, VARIANT_BOOL* accepts) {
  return com::Out(accepts, geometryType == acceptedType ? VARIANT_TRUE : VARIANT_FALSE);
}

}  // namespace

const std::vector<GraphicAttributeSpec>& OnPointPlacementClass::Attributes() {
  static const std::vector<GraphicAttributeSpec> attributes;
  return attributes;
}

HRESULT OnPointPlacementClass::AcceptGeometryType(LONG geometryType, VARIANT_BOOL* accepts) {
  return AcceptsOnly(geometry::kGeometryPoint, geometryType, accepts);
}

HRESULT OnPointPlacementClass::Positions(IGeometry* geometry, IDrawingDisplay* display,
                                         std::vector<win::POINT>* pixels) {
  if (!pixels || !display) return E_POINTER;
  *pixels = AcceptedPixels(geometry, display, geometry::kGeometryPoint);
  return S_OK;
}

const std::vector<GraphicAttributeSpec>& AlongLinePlacementClass::Attributes() {
  // The step is held in points and goes through PointsToPixels before use.
  static const std::vector<GraphicAttributeSpec> attributes = {
      {kStep, "Step", kAttributeSize, 20},
  };
  return attributes;
}

HRESULT AlongLinePlacementClass::AcceptGeometryType(LONG geometryType, VARIANT_BOOL* accepts) {
  return AcceptsOnly(geometry::kGeometryPolyline, geometryType, accepts);
}

HRESULT AlongLinePlacementClass::Positions(IGeometry* geometry, IDrawingDisplay* display,
                                           std::vector<win::POINT>* pixels) {
  if (!pixels || !display) return E_POINTER;
  pixels->clear();
  const std::vector<win::POINT> line =
      AcceptedPixels(geometry, display, geometry::kGeometryPolyline);
  // Stays zero if the conversion sets nothing, which the next test then treats as no step.
  double step = 0;
  display->PointsToPixels(Number(kStep), &step);
  // The step must be above zero, because the loop below advances by it and would otherwise never
  // end.
  if (line.empty() || step <= 0) return S_OK;
  double due = 0;  // distance along the current segment of the next marker
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    const double dx = line[i + 1].x - line[i].x, dy = line[i + 1].y - line[i].y;
    const double length = std::hypot(dx, dy);
    // With step 20 and segments of 50 and 30 pixels, markers fall at 0, 20 and 40 on the first.
    // The next is due at 60, which is 10 into the second, followed by one at 30, its very end.
    for (; due <= length; due += step) {
      // Two vertices on the same pixel make a segment of length zero; t is then 0 instead of a
      // division by zero.
      const double t = length > 0 ? due / length : 0;
      pixels->push_back({static_cast<LONG>(std::lround(line[i].x + t * dx)),
                         static_cast<LONG>(std::lround(line[i].y + t * dy))});
    }
    // Carries the remainder over, so the spacing runs on around corners. A marker exactly on a
    // vertex isn't repeated by the next segment, since due is by then a whole step past it.
    due -= length;
  }
  return S_OK;
}

const std::vector<GraphicAttributeSpec>& PolygonCenterPlacementClass::Attributes() {
  static const std::vector<GraphicAttributeSpec> attributes;
  return attributes;
}

HRESULT PolygonCenterPlacementClass::AcceptGeometryType(LONG geometryType, VARIANT_BOOL* accepts) {
  return AcceptsOnly(geometry::kGeometryPolygon, geometryType, accepts);
}

HRESULT PolygonCenterPlacementClass::Positions(IGeometry* geometry, IDrawingDisplay* display,
                                               std::vector<win::POINT>* pixels) {
  if (!pixels || !display) return E_POINTER;
  pixels->clear();
  const std::vector<win::POINT> ring =
      AcceptedPixels(geometry, display, geometry::kGeometryPolygon);
  // The extent below starts from the first vertex, so there has to be one.
  if (ring.empty()) return S_OK;
  LONG left = ring.front().x, right = left, top = ring.front().y, bottom = top;
  for (const win::POINT& p : ring) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // The middle of the bounding box, not the centroid, in whole pixels: x from 10 to 25 gives 17.
  pixels->push_back({(left + right) / 2, (top + bottom) / 2});
  return S_OK;
}

}  // namespace display
