// The geometric effects of the representation model, graphic objects in the category of
// effect classes (RepresentationCategories.h). Distances are map units (points at scale 1).
// - Move: shifts points, lines and polygons by "X Offset" and "Y Offset".
// - Offset: a line or polygon moved "Offset" to its left, each vertex along the mean normal
//   of its two segments (right for a negative offset); points are not accepted.
// - Randomize: lines and polygons with each vertex moved by up to half of "Width" in x and y,
//   from win::Rand, so seeding repeats the result.
// - Enclosing Polygon: the rectangle around a point, line or polygon, grown by "Margin".
#pragma once

#include "display/ClassIds.h"
#include "display/GraphicObject.h"

namespace display {

struct MapVertices;

// What an effect class produces for input types 1 (point), 3 (line) and 4 (polygon); 0 where
// it does not accept the input.
struct EffectOutputs {
  LONG point;
  LONG line;
  LONG polygon;
};

// The shared members of the effect classes: OutputType from `Derived::kOutputs`, Apply through
// `Derived::Transform` for accepted inputs.
template <class Derived>
class GeometricEffectObject : public GraphicObject<Derived, IGeometricEffect> {
 public:
  HRESULT OutputType(LONG inputType, LONG* outputType) override {
    return com::Out(outputType, OutputFor(inputType));
  }
  HRESULT Apply(IGeometry* geometry, IGeometry** result) override;

 private:
  static LONG OutputFor(LONG inputType) {
    switch (inputType) {
      case 1:
        return Derived::kOutputs.point;
      case 3:
        return Derived::kOutputs.line;
      case 4:
        return Derived::kOutputs.polygon;
      default:
        return 0;
    }
  }
};

class MoveEffectClass : public GeometricEffectObject<MoveEffectClass> {
 public:
  static constexpr GUID kClsid = kClsidMoveEffect;
  static constexpr const char* kDescription = "Move Effect";
  static constexpr const char* kListName = "Move";
  static constexpr EffectOutputs kOutputs{1, 3, 4};
  static constexpr LONG kXOffset = 1;
  static constexpr LONG kYOffset = 2;
  static const std::vector<GraphicAttributeSpec>& Attributes();
  void Transform(MapVertices* vertices) const;
};

class OffsetEffectClass : public GeometricEffectObject<OffsetEffectClass> {
 public:
  static constexpr GUID kClsid = kClsidOffsetEffect;
  static constexpr const char* kDescription = "Offset Effect";
  static constexpr const char* kListName = "Offset";
  static constexpr EffectOutputs kOutputs{0, 3, 4};
  static constexpr LONG kOffset = 1;
  static const std::vector<GraphicAttributeSpec>& Attributes();
  void Transform(MapVertices* vertices) const;
};

class RandomizeEffectClass : public GeometricEffectObject<RandomizeEffectClass> {
 public:
  static constexpr GUID kClsid = kClsidRandomizeEffect;
  static constexpr const char* kDescription = "Randomize Effect";
  static constexpr const char* kListName = "Randomize";
  static constexpr EffectOutputs kOutputs{0, 3, 4};
  static constexpr LONG kWidth = 1;
  static const std::vector<GraphicAttributeSpec>& Attributes();
  void Transform(MapVertices* vertices) const;
};

class EnclosingPolygonEffectClass : public GeometricEffectObject<EnclosingPolygonEffectClass> {
 public:
  static constexpr GUID kClsid = kClsidEnclosingPolygonEffect;
  static constexpr const char* kDescription = "Enclosing Polygon Effect";
  static constexpr const char* kListName = "Enclosing Polygon";
  static constexpr EffectOutputs kOutputs{4, 4, 4};
  static constexpr LONG kMargin = 1;
  static const std::vector<GraphicAttributeSpec>& Attributes();
  void Transform(MapVertices* vertices) const;
};

}  // namespace display
