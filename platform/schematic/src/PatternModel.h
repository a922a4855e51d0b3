// PatternModel: a pattern model of the project (symbol or text), with its effects.
#pragma once

#include <string>

#include "EffectTable.h"
#include "com/Object.h"
#include "schematic/PropertyInterfaces.h"

namespace schematic {

class VxProject;

// Clients can hold a model through COM after the project has dropped it, so the link to the
// project is a plain pointer that Detach clears. Name, text and effects stay usable after that.
// The kind is fixed at construction, as there is no setter for it.
class PatternModel : public com::ComObject<IVxPatternModel, IEffectOwner> {
 public:
  PatternModel(VxProject* project, std::string name, LONG kind, std::string text)
      : project_(project), name_(std::move(name)), kind_(kind), text_(std::move(text)) {}

  HRESULT Name(com::Bstr* name) override;
  HRESULT SetName(const com::Bstr& name) override;
  HRESULT Kind(LONG* kind) override;
  HRESULT Text(com::Bstr* text) override;
  HRESULT SetText(const com::Bstr& text) override;
  HRESULT GetEffect(LONG code, com::Variant* value) override;
  HRESULT SetEffect(LONG code, const com::Variant& value) override;
  HRESULT RemoveEffect(LONG code) override;
  HRESULT IsEffectSet(LONG code, VARIANT_BOOL* isSet) override;
  HRESULT Delete() override;

  const std::string& NameText() const { return name_; }
  LONG KindCode() const { return kind_; }
  EffectTable& Effects() { return effects_; }
  VxProject* ProjectPtr() const { return project_; }
  // To be called before the project lets go of the model or is destroyed, since later calls test
  // project_ for null.
  void Detach() { project_ = nullptr; }

 private:
  VxProject* project_;
  std::string name_;
  LONG kind_;
  std::string text_;
  // Owned by the model, so the reference from Effects() is valid no longer than the model is.
  EffectTable effects_;
};

}  // namespace schematic
