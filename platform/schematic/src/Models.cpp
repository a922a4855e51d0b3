// FlagModel and PatternModel: their names follow one rule (not empty, not
// another model's name ignoring case), and they keep effects alike.
#include <algorithm>

#include "FlagModel.h"
#include "Member.h"
#include "PatternModel.h"
#include "VxProject.h"
#include "schematic/Errors.h"
#include "win/Text.h"

namespace schematic {
namespace {

// Works for both model kinds, since it needs only NameText on the items. The empty check comes
// first, so an empty name is reported as such and not as a duplicate.
template <class Models, class Model>
void CheckModelName(const Models& models, const Model* self, const com::Bstr& name) {
  CheckName(name);
  bool taken = std::any_of(models.begin(), models.end(), [&](const auto& m) {
    // The model itself is left out of the comparison, so "Flag" can be renamed to "FLAG" or set to
    // its own name again.
    return m.Get() != self && win::EqualsNoCase(m->NameText(), name.str());
  });
  if (taken) Refuse(kVxNameRefused, "A model named '" + name.str() + "' exists already.");
}

}  // namespace

HRESULT FlagModel::Name(com::Bstr* name) {
  return Member("IVxFlagModel.Name", [&] { PutText(name, name_); });
}
HRESULT FlagModel::SetName(const com::Bstr& name) {
  return Member("IVxFlagModel.SetName", [&] {
    // Uniqueness can be judged only within a project; a model without one still has to have a name
    // that is not empty.
    if (project_)
      CheckModelName(project_->FlagModelItems(), this, name);
    else
      CheckName(name);
    // Assigned only after the checks, which throw, so a refused name leaves the old one in place.
    name_ = name.str();
  });
}
// Effects are addressed by a numeric code, and the whole storage rule lives in effects_; the model
// adds only the out parameter check.
HRESULT FlagModel::GetEffect(LONG code, com::Variant* value) {
  return Member("IVxFlagModel.GetEffect", [&] {
    CheckOut(value);
    *value = effects_.Get(code);
  });
}
HRESULT FlagModel::SetEffect(LONG code, const com::Variant& value) {
  return Member("IVxFlagModel.SetEffect", [&] { effects_.Set(code, value); });
}
HRESULT FlagModel::RemoveEffect(LONG code) {
  return Member("IVxFlagModel.RemoveEffect", [&] { effects_.Remove(code); });
}
// Lets a caller ask whether a code is set without reading its value.
HRESULT FlagModel::IsEffectSet(LONG code, VARIANT_BOOL* isSet) {
  return Member("IVxFlagModel.IsEffectSet", [&] { PutBool(isSet, effects_.IsSet(code)); });
}
// Removal is the project's work, so a model without a project is refused with kVxNotOwned.
HRESULT FlagModel::Delete() {
  return Member("IVxFlagModel.Delete", [&] {
    if (!project_) Refuse(kVxNotOwned, "The flag model was deleted already.");
    project_->RemoveFlagModel(*this);
  });
}

HRESULT PatternModel::Name(com::Bstr* name) {
  return Member("IVxPatternModel.Name", [&] { PutText(name, name_); });
}
// Compares against pattern models only, so a pattern model and a flag model may have the same
// name.
HRESULT PatternModel::SetName(const com::Bstr& name) {
  return Member("IVxPatternModel.SetName", [&] {
    if (project_)
      CheckModelName(project_->PatternModelItems(), this, name);
    else
      CheckName(name);
    name_ = name.str();
  });
}
HRESULT PatternModel::Kind(LONG* kind) {
  return Member("IVxPatternModel.Kind", [&] {
    CheckOut(kind);
    *kind = kind_;
  });
}
HRESULT PatternModel::Text(com::Bstr* text) {
  return Member("IVxPatternModel.Text", [&] { PutText(text, text_); });
}
// Unlike the name, the text is taken without any check and may be empty or the same as another
// model's.
HRESULT PatternModel::SetText(const com::Bstr& text) {
  return Member("IVxPatternModel.SetText", [&] { text_ = text.str(); });
}
HRESULT PatternModel::GetEffect(LONG code, com::Variant* value) {
  return Member("IVxPatternModel.GetEffect", [&] {
    CheckOut(value);
    *value = effects_.Get(code);
  });
}
// Kept in this model's own effects_, so setting a code here does not touch other models.
HRESULT PatternModel::SetEffect(LONG code, const com::Variant& value) {
  return Member("IVxPatternModel.SetEffect", [&] { effects_.Set(code, value); });
}
HRESULT PatternModel::RemoveEffect(LONG code) {
  return Member("IVxPatternModel.RemoveEffect", [&] { effects_.Remove(code); });
}
HRESULT PatternModel::IsEffectSet(LONG code, VARIANT_BOOL* isSet) {
  return Member("IVxPatternModel.IsEffectSet", [&] { PutBool(isSet, effects_.IsSet(code)); });
}
// Follows the same rule as FlagModel::Delete, but goes through the project's separate removal for
// pattern models.
HRESULT PatternModel::Delete() {
  return Member("IVxPatternModel.Delete", [&] {
    if (!project_) Refuse(kVxNotOwned, "The pattern model was deleted already.");
    project_->RemovePatternModel(*this);
  });
}

}  // namespace schematic
