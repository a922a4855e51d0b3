// RepresentationRule: symbol layers and global effects, a name, the rule's id in its class and
// the field mappings of its parts' attributes; a property object, so a rule clones, compares
// and streams with everything it holds.
//
// Field mappings name their owner by its place in the rule (RuleParts.h), so they follow the
// place when layers move. Inserting a layer is failed on demand as
// "IRepresentationRule.InsertLayer".
#pragma once

#include "display/ClassIds.h"
#include "display/PropertyObject.h"
#include "display/RepresentationRuleInterfaces.h"

namespace display {

class RepresentationRuleClass
    : public PropertyObject<RepresentationRuleClass, IRepresentationRule, IRepresentationRuleId,
                            IGeometricEffects, IGeometricEffect, IGraphicAttributeMappings> {
 public:
  static constexpr GUID kClsid = kClsidRepresentationRule;
  static constexpr const char* kDescription = "Representation Rule";

  HRESULT FinalConstruct() override;

  // IRepresentationRule.
  HRESULT LayerCount(LONG* count) override;
  HRESULT Layer(LONG index, IBasicSymbol** layer) override;
  HRESULT InsertLayer(LONG index, IBasicSymbol* layer) override;
  HRESULT RemoveLayer(LONG index) override;
  HRESULT Name(com::Bstr* name) override;
  HRESULT SetName(const com::Bstr& name) override;
  HRESULT Draw(LONG layerIndex, IGeometry* geometry, IDrawingDisplay* display) override;
  // IRepresentationRuleId.
  HRESULT RuleID(LONG* id) override;
  // IGeometricEffects, IGeometricEffect: the global effects.
  HRESULT EffectCount(LONG* count) override;
  HRESULT Effect(LONG index, IGeometricEffect** effect) override;
  HRESULT InsertEffect(LONG index, IGeometricEffect* effect) override;
  HRESULT RemoveEffect(LONG index) override;
  HRESULT OutputType(LONG inputType, LONG* outputType) override;
  HRESULT Apply(IGeometry* geometry, IGeometry** result) override;
  // IGraphicAttributeMappings.
  HRESULT Reset() override;
  HRESULT Next(com::Bstr* fieldName, LONG* attributeId, IGraphicAttributes** owner) override;
  HRESULT SetMapping(IGraphicAttributes* owner, LONG attributeId,
                     const com::Bstr& fieldName) override;

  // The id its class's rule collection gives it.
  void SetRuleID(LONG id);

 private:
  int32_t nextMapping_ = 0;
};

}  // namespace display
