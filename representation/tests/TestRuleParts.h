// Rule parts of the tests' own: an effect of chosen output types, and one with an attribute of
// every type.
#pragma once

#include <vector>

#include "com/Object.h"
#include "com/OutParam.h"
#include "display/GraphicObject.h"

namespace representation::testing {

using com::ComPtr;

// A geometric effect of the test's choice of output types, which draws nothing.
class OutputTypeEffect : public com::ComObject<IGeometricEffect> {
 public:
  OutputTypeEffect(LONG point, LONG line, LONG polygon)
      : point_(point), line_(line), polygon_(polygon) {}
  HRESULT OutputType(LONG input, LONG* output) override {
    *output = input == 1 ? point_ : input == 3 ? line_ : input == 4 ? polygon_ : 0;
    return S_OK;
  }
  HRESULT Apply(IGeometry*, IGeometry** result) override {
    *result = nullptr;
    return S_OK;
  }

 private:
  LONG point_, line_, polygon_;
};

// A global effect with an attribute of each type (id = type code + 1), which leaves geometries
// as they are.
class AllTypesEffect : public display::GraphicObject<AllTypesEffect, IGeometricEffect> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{7C0E63E5-2E0F-4D55-9B45-5B7E3E0D1A61}");
  static constexpr const char* kDescription = "All Types Effect";
  static constexpr const char* kListName = "All types";
  static constexpr LONG kText = 6;
  static const std::vector<display::GraphicAttributeSpec>& Attributes() {
    static const std::vector<display::GraphicAttributeSpec> specs{
        {1, "Flag", display::kAttributeBoolean},
        {2, "Count", display::kAttributeInteger},
        {3, "Style", display::kAttributeEnumeration, 0, "", {"Plain", "Bold"}},
        {4, "Size", display::kAttributeSize, 1},
        {5, "Angle", display::kAttributeAngle},
        {kText, "Label", display::kAttributeText, 0, "none"},
        {7, "Colour", display::kAttributeColor},
        {8, "Marker", display::kAttributeMarker},
        {9, "Dashes", display::kAttributeDashPattern, 0, "1 1"}};
    return specs;
  }
  HRESULT OutputType(LONG input, LONG* output) override { return *output = input, S_OK; }
  HRESULT Apply(IGeometry* geometry, IGeometry** result) override {
    return com::Out(result, ComPtr<IGeometry>(geometry));
  }
};

}  // namespace representation::testing
