// The representation of a feature, its free graphics, and enumerations of representations.
//
// A representation reads its rule id and overrides from its feature's fields when made and
// writes them back into the feature on UpdateFinish (the feature's Store writes them). An
// override names its owner by its place in the rule (or the class attributes), so it is kept
// across storing; free graphics are kept by the representation object only. Putting a value is
// failed on demand as "IRepresentation.SetValue".
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "com/Object.h"
#include "display/ClassIds.h"
#include "display/PropertyObject.h"
#include "display/RepresentationInterfaces.h"

namespace display {

class FreeGraphicsClass : public com::ComObject<IFreeGraphics, IClone> {
 public:
  static constexpr GUID kClsid = kClsidFreeGraphics;
  static constexpr const char* kDescription = "Free Graphics";

  HRESULT Add(IGeometry* geometry, IRepresentationRule* rule, LONG* id) override;
  HRESULT Reset() override;
  HRESULT NextGraphic(LONG* id, IGeometry** geometry) override;
  HRESULT ResetRules() override;
  HRESULT NextRule(IGeometry** geometry, IRepresentationRule** rule) override;
  // IClone: copies hold copies of the geometries and rules.
  HRESULT Clone(IClone** copy) override;
  HRESULT Assign(IClone* source) override;
  HRESULT IsEqual(IClone* other, VARIANT_BOOL* equal) override;
  HRESULT IsIdentical(IClone* other, VARIANT_BOOL* identical) override;

 private:
  struct Element {
    LONG id;
    com::ComPtr<IGeometry> geometry;
    com::ComPtr<IRepresentationRule> rule;
  };
  std::vector<Element> elements_;
  LONG nextId_ = 1;
  size_t graphicCursor_ = 0;
  size_t ruleCursor_ = 0;
};

class RepresentationEnumeration : public com::ComObject<IEnumRepresentation> {
 public:
  static constexpr GUID kClsid = kClsidRepresentationEnumeration;
  static constexpr const char* kDescription = "Representation Enumeration";

  HRESULT Reset() override;
  HRESULT Next(IRepresentation** representation) override;
  HRESULT Count(LONG* count) override;
  HRESULT Add(IRepresentation* representation) override;

 private:
  std::vector<com::ComPtr<IRepresentation>> items_;
  size_t cursor_ = 0;
};

class RepresentationObject
    : public com::ComObject<IRepresentation, IRepresentationOverrides, IRepresentationGeometry> {
 public:
  // `ruleIdField` and `overrideField` are the fields' indexes in the feature.
  RepresentationObject(com::ComPtr<IRepresentationClass> repClass, com::ComPtr<IFeature> feature,
                       int32_t ruleIdField, int32_t overrideField);
  HRESULT FinalConstruct() override;

  HRESULT RepresentationClass(IRepresentationClass** repClass) override;
  HRESULT RuleID(LONG* id) override;
  HRESULT SetRuleID(LONG id) override;
  HRESULT HasShapeOverride(VARIANT_BOOL* has) override;
  HRESULT SetShapeOverride(IGeometry* shape) override;
  HRESULT RemoveShapeOverride() override;
  HRESULT FreeGraphics(IFreeGraphics** graphics) override;
  HRESULT SetFreeGraphics(IFreeGraphics* graphics) override;
  HRESULT Feature(IFeature** feature) override;
  HRESULT DrawingContext(IRepresentationDrawingContext** context) override;
  HRESULT UpdateFinish() override;
  HRESULT Value(IGraphicAttributes* owner, LONG attributeId, com::Variant* value) override;
  HRESULT SetValue(IGraphicAttributes* owner, LONG attributeId, const com::Variant& value) override;
  HRESULT OverrideSource(IGraphicAttributes* owner, LONG attributeId, LONG* source) override;
  HRESULT RemoveOverride(IGraphicAttributes* owner, LONG attributeId) override;
  HRESULT DrawnGeometry(LONG part, LONG reserved, double tolerance, LONG flags,
                        IGeometry** geometry) override;

 private:
  // The rule the representation's rule id names; null for none.
  com::ComPtr<IRepresentationRule> CurrentRule() const;
  // The override key of (owner, attribute id); "" when the owner is no part of the rule or of
  // the class attributes.
  std::string OverrideKey(IGraphicAttributes* owner, LONG attributeId) const;
  HRESULT ReadFields();

  com::ComPtr<IRepresentationClass> class_;
  com::ComPtr<IFeature> feature_;
  int32_t ruleIdField_;
  int32_t overrideField_;
  LONG ruleId_ = 0;
  Properties overrides_;  // "<place>#<attribute id>" and the value, as graphic objects keep them
  com::ComPtr<IGeometry> shapeOverride_;
  com::ComPtr<IFreeGraphics> freeGraphics_;
};

}  // namespace display
