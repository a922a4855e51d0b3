/*
 * Derives new geometries from existing ones. Apply copies the input's vertices, lets the effect's
 * Transform change the copy in place, and builds the result from it, so the input geometry is not
 * written to. OutputFor decides from the input type what type comes out. The effects read their
 * settings as numbers under the ids listed in their Attributes tables.
 */
#include "display/GeometricEffects.h"

#include <algorithm>
#include <cmath>

#include "PixelGeometry.h"
#include "geometry/Codes.h"
#include "win/Clock.h"

namespace display {

template <class Derived>
HRESULT GeometricEffectObject<Derived>::Apply(IGeometry* geometry, IGeometry** result) {
  if (HRESULT hr = com::CheckOut(result); FAILED(hr)) return hr;
  MapVertices vertices;
  if (HRESULT hr = ReadVertices(geometry, &vertices); FAILED(hr)) return hr;
  const LONG output = OutputFor(vertices.type);
  // Type 0 means that the effect makes nothing from this kind of geometry; that counts as success
  // without a result.
  if (output == 0) return S_OK;
  // Called on the derived class without a virtual call. The type is replaced afterwards, so
  // Transform still sees the input's type.
  static_cast<const Derived*>(this)->Transform(&vertices);
  vertices.type = output;
  return MakeGeometry(vertices, result);
}

// Apply is defined in this source file, so each effect class needs an instantiation here to link.
template HRESULT GeometricEffectObject<MoveEffectClass>::Apply(IGeometry*, IGeometry**);
template HRESULT GeometricEffectObject<OffsetEffectClass>::Apply(IGeometry*, IGeometry**);
template HRESULT GeometricEffectObject<RandomizeEffectClass>::Apply(IGeometry*, IGeometry**);
template HRESULT GeometricEffectObject<EnclosingPolygonEffectClass>::Apply(IGeometry*, IGeometry**);

const std::vector<GraphicAttributeSpec>& MoveEffectClass::Attributes() {
  static const std::vector<GraphicAttributeSpec> attributes = {
      {kXOffset, "X Offset", kAttributeSize, 1},
      {kYOffset, "Y Offset", kAttributeSize, 1},
  };
  return attributes;
}

void MoveEffectClass::Transform(MapVertices* vertices) const {
  const double dx = Number(kXOffset), dy = Number(kYOffset);
  for (auto& [x, y] : vertices->points) {
    x += dx;
    y += dy;
  }
}

const std::vector<GraphicAttributeSpec>& OffsetEffectClass::Attributes() {
  static const std::vector<GraphicAttributeSpec> attributes = {
      {kOffset, "Offset", kAttributeSize, 1},
  };
  return attributes;
}

void OffsetEffectClass::Transform(MapVertices* vertices) const {
  const double offset = Number(kOffset);
  auto& points = vertices->points;
  const size_t n = points.size();
  // A single vertex has no direction to be offset from.
  if (n < 2) return;
  // The unit normal (to the left) of the segment from i to i + 1.
  auto normal = [&](size_t i) {
    const double dx = points[i + 1].first - points[i].first;
    const double dy = points[i + 1].second - points[i].second;
    const double length = std::hypot(dx, dy);
    // A segment from (0,0) to (10,0) gives (0,1), so a positive offset moves to the left of the
    // line's direction. Repeated vertices give a zero normal instead of a division by zero.
    return length > 0 ? std::pair{-dy / length, dx / length} : std::pair{0.0, 0.0};
  };
  // The shifts go into a copy because the normals must come from the original positions.
  std::vector<std::pair<double, double>> moved(points);
  for (size_t i = 0; i < n; ++i) {
    // The first and last vertices have one segment beside them, which then serves as both a and b.
    std::pair<double, double> a = i > 0 ? normal(i - 1) : normal(i);
    std::pair<double, double> b = i + 1 < n ? normal(i) : normal(i - 1);
    double nx = a.first + b.first, ny = a.second + b.second;
    const double length = std::hypot(nx, ny);
    // The normals cancel where the line turns straight back on itself; such a vertex stays where
    // it is.
    if (length == 0) continue;
    nx /= length;
    ny /= length;
    // Keep the parallel distance at a bend: divide by the cosine of half the turn.
    const double cosine = std::max(nx * a.first + ny * a.second, 0.1);
    // For (0,0), (10,0), (10,10) and offset 1, the middle vertex has normals (0,1) and (-1,0) and
    // cosine 0.707, and moves to (9,1). The floor of 0.1 limits the shift at a sharp bend to ten
    // times the offset.
    moved[i].first += nx * offset / cosine;
    moved[i].second += ny * offset / cosine;
  }
  points = std::move(moved);
}

const std::vector<GraphicAttributeSpec>& RandomizeEffectClass::Attributes() {
  static const std::vector<GraphicAttributeSpec> attributes = {
      {kWidth, "Width", kAttributeSize, 2},
  };
  return attributes;
}

void RandomizeEffectClass::Transform(MapVertices* vertices) const {
  const double width = Number(kWidth);
  // win::Rand gives 0 to 32767, as the C run-time's rand.
  auto shift = [&] { return (win::Rand() / 32767.0 - 0.5) * width; };
  // Both coordinates draw their own shift, from minus half the width to plus half: width 2 gives
  // -1 to 1.
  for (auto& [x, y] : vertices->points) {
    x += shift();
    y += shift();
  }
}

const std::vector<GraphicAttributeSpec>& EnclosingPolygonEffectClass::Attributes() {
  static const std::vector<GraphicAttributeSpec> attributes = {
      {kMargin, "Margin", kAttributeSize, 0},
  };
  return attributes;
}

void EnclosingPolygonEffectClass::Transform(MapVertices* vertices) const {
  const double margin = Number(kMargin);
  auto& points = vertices->points;
  if (points.empty()) return;
  // Starting from a real vertex keeps the box right wherever the coordinates lie, with no invented
  // limits.
  double xMin = points.front().first, xMax = xMin, yMin = points.front().second, yMax = yMin;
  for (const auto& [x, y] : points) {
    xMin = std::min(xMin, x);
    xMax = std::max(xMax, x);
    yMin = std::min(yMin, y);
    yMax = std::max(yMax, y);
  }
  // Points (0,0) and (4,2) with margin 1 give a box from (-1,-1) to (5,3).
  xMin -= margin;
  yMin -= margin;
  xMax += margin;
  yMax += margin;
  // Clockwise, closed: an outer ring.
  points = {{xMin, yMin}, {xMin, yMax}, {xMax, yMax}, {xMax, yMin}, {xMin, yMin}};
}

}  // namespace display
