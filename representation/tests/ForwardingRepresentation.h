// A representation that hands everything to a real one, except what a test sets: the source
// its overrides report, or the value it reads for every attribute.
#pragma once

#include <optional>

#include "com/Object.h"
#include "display/RepresentationInterfaces.h"

namespace representation::testing {

// Wraps a real representation so that a test can change what is read from it without changing its
// data. Calls go straight to the real object, with the other two interfaces queried from it when
// needed. Two optional members replace answers on the way back: one the source of an override, the
// other the value of an attribute. While they are unset, the wrapper answers as the real object
// does.
class ForwardingRepresentation
    : public com::ComObject<IRepresentation, IRepresentationOverrides, IRepresentationGeometry> {
 public:
  explicit ForwardingRepresentation(IRepresentation* real) : real_(real) {}

  // May be set or cleared at any time; the next call of OverrideSource uses it.
  std::optional<LONG> source;
  std::optional<com::Variant> value;

  HRESULT RepresentationClass(IRepresentationClass** out) override {
    return real_->RepresentationClass(out);
  }
  HRESULT RuleID(LONG* id) override { return real_->RuleID(id); }
  HRESULT SetRuleID(LONG id) override { return real_->SetRuleID(id); }
  HRESULT HasShapeOverride(VARIANT_BOOL* has) override { return real_->HasShapeOverride(has); }
  HRESULT SetShapeOverride(IGeometry* shape) override { return real_->SetShapeOverride(shape); }
  HRESULT RemoveShapeOverride() override { return real_->RemoveShapeOverride(); }
  HRESULT FreeGraphics(IFreeGraphics** out) override { return real_->FreeGraphics(out); }
  HRESULT SetFreeGraphics(IFreeGraphics* graphics) override {
    return real_->SetFreeGraphics(graphics);
  }
  HRESULT Feature(IFeature** out) override { return real_->Feature(out); }
  HRESULT DrawingContext(IRepresentationDrawingContext** out) override {
    return real_->DrawingContext(out);
  }
  HRESULT UpdateFinish() override { return real_->UpdateFinish(); }
  HRESULT Value(IGraphicAttributes* owner, LONG attributeId, com::Variant* out) override {
    // A fixed value wins for every owner and attribute, and the real object is not asked, so an
    // unknown attribute succeeds too.
    if (!value) return real_->Value(owner, attributeId, out);
    *out = *value;
    return S_OK;
  }
  HRESULT SetValue(IGraphicAttributes* owner, LONG attributeId, const com::Variant& v) override {
    // Writes reach the real object even while a fixed value is set, but Value goes on returning
    // the fixed one.
    return real_->SetValue(owner, attributeId, v);
  }
  HRESULT OverrideSource(IGraphicAttributes* owner, LONG attributeId, LONG* out) override {
    const HRESULT hr =
        real_.As<IRepresentationOverrides>()->OverrideSource(owner, attributeId, out);
    // Replaces the source only after an exact S_OK. With any other result, the real answer and its
    // code pass through, so the wrapper never invents an override.
    if (hr == S_OK && source) *out = *source;
    return hr;
  }
  HRESULT RemoveOverride(IGraphicAttributes* owner, LONG attributeId) override {
    return real_.As<IRepresentationOverrides>()->RemoveOverride(owner, attributeId);
  }
  HRESULT DrawnGeometry(LONG part, LONG reserved, double tolerance, LONG flags,
                        IGeometry** out) override {
    return real_.As<IRepresentationGeometry>()->DrawnGeometry(part, reserved, tolerance, flags,
                                                              out);
  }

 private:
  // Holds a reference, so the real object lives at least as long as its wrapper.
  com::ComPtr<IRepresentation> real_;
};

}  // namespace representation::testing
