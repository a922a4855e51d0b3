/*
 * Implements the COM methods of a pattern model over its own fields and its effect table. Bodies
 * run inside Member, and effect calls go straight to the table by code. The project comes in for
 * checking a new name against its other models and for deletion.
 */
#include "PatternModel.h"

#include "ModelName.h"
#include "VxProject.h"

namespace schematic {

HRESULT PatternModel::Name(com::Bstr* name) {
  return Member("IVxPatternModel.Name", [&] { PutText(name, name_); });
}
HRESULT PatternModel::SetName(const com::Bstr& name) {
  return Member("IVxPatternModel.SetName", [&] {
    // Without a project there are no sibling models to compare with, so the name is checked by
    // itself.
    if (project_)
      CheckModelName(project_->PatternModelItems(), this, name);
    else
      CheckName(name);
    name_ = name.str();
  });
}
HRESULT PatternModel::Kind(LONG* kind) {
  return Member("IVxPatternModel.Kind", [&] {
    com::RequireOut(kind);
    *kind = kind_;
  });
}
HRESULT PatternModel::Text(com::Bstr* text) {
  return Member("IVxPatternModel.Text", [&] { PutText(text, text_); });
}
HRESULT PatternModel::SetText(const com::Bstr& text) {
  return Member("IVxPatternModel.SetText", [&] { text_ = text.str(); });
}
HRESULT PatternModel::GetEffect(LONG code, com::Variant* value) {
  return Member("IVxPatternModel.GetEffect", [&] {
    com::RequireOut(value);
    *value = effects_.Get(code);
  });
}
HRESULT PatternModel::SetEffect(LONG code, const com::Variant& value) {
  return Member("IVxPatternModel.SetEffect", [&] { effects_.Set(code, value); });
}
HRESULT PatternModel::RemoveEffect(LONG code) {
  return Member("IVxPatternModel.RemoveEffect", [&] { effects_.Remove(code); });
}
HRESULT PatternModel::IsEffectSet(LONG code, VARIANT_BOOL* isSet) {
  return Member("IVxPatternModel.IsEffectSet", [&] { PutBool(isSet, effects_.IsSet(code)); });
}
HRESULT PatternModel::Delete() {
  return Member("IVxPatternModel.Delete", [&] {
    if (!project_) Refuse(kVxNotOwned, "The pattern model was deleted already.");
    // The project does the removal because it holds the list of models; a model without a project
    // is refused above, so a second Delete gets an error.
    project_->RemovePatternModel(*this);
  });
}

}  // namespace schematic
