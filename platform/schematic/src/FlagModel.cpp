/*
 * Gives a flag model its name and effects and lets it ask the project to remove it. Effects are
 * served from the model's own table, so they work with or without a project.
 */
#include "FlagModel.h"

#include "ModelName.h"
#include "VxProject.h"

namespace schematic {

HRESULT FlagModel::Name(com::Bstr* name) {
  return Member("IVxFlagModel.Name", [&] { PutText(name, name_); });
}
HRESULT FlagModel::SetName(const com::Bstr& name) {
  return Member("IVxFlagModel.SetName", [&] {
    // While attached, the name is checked against the project's other flag models; once detached
    // there is no list to clash with.
    if (project_)
      CheckModelName(project_->FlagModelItems(), this, name);
    else
      CheckName(name);
    name_ = name.str();
  });
}
HRESULT FlagModel::GetEffect(LONG code, com::Variant* value) {
  return Member("IVxFlagModel.GetEffect", [&] {
    com::RequireOut(value);
    *value = effects_.Get(code);
  });
}
HRESULT FlagModel::SetEffect(LONG code, const com::Variant& value) {
  return Member("IVxFlagModel.SetEffect", [&] { effects_.Set(code, value); });
}
HRESULT FlagModel::RemoveEffect(LONG code) {
  return Member("IVxFlagModel.RemoveEffect", [&] { effects_.Remove(code); });
}
HRESULT FlagModel::IsEffectSet(LONG code, VARIANT_BOOL* isSet) {
  return Member("IVxFlagModel.IsEffectSet", [&] { PutBool(isSet, effects_.IsSet(code)); });
}
HRESULT FlagModel::Delete() {
  return Member("IVxFlagModel.Delete", [&] {
    // A null project_ marks a detached model, so a second Delete is refused instead of following
    // the pointer.
    if (!project_) Refuse(kVxNotOwned, "The flag model was deleted already.");
    project_->RemoveFlagModel(*this);
  });
}

}  // namespace schematic
