// RuleEditContext's field overrides: attributes of the rule (or of the class attributes)
// mapped to fields of the feature class, and the fields that may be offered for one.
#include "RendulaApp.h"
#include "display/ClassIds.h"
#include "gdb/DatasetInterfaces.h"
#include "gdb/FieldInterfaces.h"
#include "gdb/WorkspaceInterfaces.h"
#include "rendula/ItemData.h"
#include "rendula/RendulaResources.h"
#include "rendula/RuleEditContext.h"
#include "ui/ComboBox.h"
#include "win/StringTable.h"
#include "win/Text.h"

namespace representation {
namespace {

constexpr CLSID kRepresentationExtensionClsid = display::kClsidRepresentationWorkspaceExtension;

// The field name a mapping list gives (owner, attribute id); false when none.
bool FindMapping(IGraphicAttributeMappings* mappings, const ItemData& item, std::string* field) {
  if (!mappings) return false;
  // The list keeps its own position, so it is rewound first; otherwise a mapping before that
  // position would be missed.
  mappings->Reset();
  com::Bstr name;
  LONG attributeId = 0;
  com::ComPtr<IGraphicAttributes> owner;
  while (mappings->Next(&name, &attributeId, owner.ReleaseAndGetAddressOf()) == S_OK) {
    // The id alone is not enough: the same id under a different owner is another attribute, so
    // both must match.
    if (attributeId == item.attributeId && com::IsSameObject(owner.Get(), item.owner.Get())) {
      if (field) *field = name.str();
      return true;
    }
  }
  // `field` is left untouched when nothing matches; `GetFieldName` relies on this to keep its
  // default text.
  return false;
}

// Stands for "no field": it is the first entry of the combo box and the name `GetFieldName` gives
// an attribute without a mapping.
std::string OverrideFieldText() {
  return win::LoadString(RendulaApp().ResourceInstance(), kOverrideFieldText);
}

}  // namespace

// The rule takes precedence, and the class attributes serve only when there is no rule. The result
// can be null, so callers test it.
com::ComPtr<IGraphicAttributeMappings> RuleEditContext::FieldMappings() const {
  if (rule_) return rule_.As<IGraphicAttributeMappings>();
  return classAttributes_.As<IGraphicAttributeMappings>();
}

// Answers for rules only. With class attributes it is false even where `GetFieldName` finds a
// mapping.
bool RuleEditContext::IsPluggedToField(const ItemData* item) const {
  if (!item || !rule_ || IsElementRow(item)) return false;
  return FindMapping(rule_.As<IGraphicAttributeMappings>().Get(), *item, nullptr);
}

void RuleEditContext::GetFieldName(const ItemData* item, std::string& name) const {
  name = OverrideFieldText();
  if (item) FindMapping(FieldMappings().Get(), *item, &name);
}

void RuleEditContext::SetFieldOverride(const ItemData* item, const std::string& name) {
  if (!item) return;
  if (rule_) {
    // The two modification calls bracket the change and are made as a pair even when the rule
    // offers no mapping list. The branch without a rule makes neither.
    BeforeModification();
    if (const auto mappings = rule_.As<IGraphicAttributeMappings>())
      mappings->SetMapping(item->owner.Get(), item->attributeId, com::Bstr(name));
    AfterModification();
  } else if (const auto mappings = item->owner.As<IGraphicAttributeMappings>()) {
    mappings->SetMapping(item->owner.Get(), item->attributeId, com::Bstr(name));
  }
}

void RuleEditContext::FillComboBoxWithFieldsNames(const ItemData* item, ui::ComboBox* combo) const {
  if (!combo) return;
  combo->Clear();
  if (!item || !featureClass_ || !FieldMappings()) return;
  std::string current;
  GetFieldName(item, current);
  combo->AddItem(OverrideFieldText());
  // Entry 0 is the default text, selected unless a listed field turns out to be the mapped one.
  int32_t selection = 0;
  std::vector<LONG> skipped;
  // The result is not needed: on failure `skipped` holds what was collected so far, possibly
  // nothing, and the filling goes on.
  GetRepAndSIDFlds(skipped);
  com::ComPtr<IGraphicAttributeType> type;
  // Without an owner the type stays null, `IsFieldTypeCompatible` refuses each field, and only the
  // default text is offered.
  if (item->owner) item->owner->Type(item->attributeId, type.ReleaseAndGetAddressOf());
  com::ComPtr<IFields> fields;
  int32_t count = 0;
  if (FAILED(featureClass_->Fields(fields.ReleaseAndGetAddressOf())) || !fields ||
      FAILED(fields->FieldCount(&count)) || count == 0)
    return;
  for (int32_t index = 0; index < count; ++index) {
    if (std::find(skipped.begin(), skipped.end(), index) != skipped.end()) continue;
    com::ComPtr<IField> field;
    if (FAILED(fields->Field(index, field.ReleaseAndGetAddressOf())) || !field) continue;
    VARIANT_BOOL editable = VARIANT_FALSE;
    // -1 is compatible with no attribute type, so a field that does not report its type is left
    // out.
    int32_t fieldType = -1;
    field->Editable(&editable);
    field->Type(&fieldType);
    if (editable != VARIANT_TRUE || !IsFieldTypeCompatible(type.Get(), fieldType)) continue;
    com::Bstr name;
    field->Name(&name);
    combo->AddItem(name.str());
    // The combo position is taken, not the field index, as skipped fields make them differ: with
    // fields 0 and 1 left out, field 2 is entry 1 of an unsorted combo box. Names are compared
    // without regard to case.
    if (win::EqualsNoCase(name.str(), current)) selection = combo->NewIndex();
  }
  combo->SetListIndex(selection);
}

// Collects the indexes of the fields the representations themselves use, two for each
// representation class. The vector is emptied first, and a failure midway leaves the indexes
// gathered up to then.
LONG RuleEditContext::GetRepAndSIDFlds(std::vector<LONG>& fields) const {
  fields.clear();
  com::ComPtr<IDataWorkspace> workspace;
  const auto dataset = featureClass_.As<IDatasetItem>();
  if (!dataset || FAILED(dataset->Workspace(workspace.ReleaseAndGetAddressOf())) || !workspace)
    return E_FAIL;
  const auto manager = workspace.As<IWorkspaceExtensionManager>();
  com::ComPtr<IUnknown> found;
  if (!manager ||
      FAILED(manager->FindExtension(kRepresentationExtensionClsid, found.ReleaseAndGetAddressOf())))
    return E_FAIL;
  const auto extension = found.As<IRepresentationWorkspaceExtension>();
  std::vector<com::ComPtr<IRepresentationClass>> classes;
  if (!extension || FAILED(extension->FeatureClassRepresentations(featureClass_.Get(), &classes)))
    return E_FAIL;
  for (const auto& repClass : classes) {
    const auto names = repClass.As<IRepresentationClassFields>();
    if (!names) return E_FAIL;
    com::Bstr ruleIdField, overrideField;
    names->RuleIDFieldName(&ruleIdField);
    names->OverrideFieldName(&overrideField);
    for (const com::Bstr& name : {ruleIdField, overrideField}) {
      // A name that is not found normally leaves -1 in the list. That is harmless to the caller,
      // whose field indexes start at 0.
      int32_t index = -1;
      featureClass_->FindField(name, &index);
      fields.push_back(index);
    }
  }
  return S_OK;
}

// Attribute type codes against the field types that can hold their values.
bool RuleEditContext::IsFieldTypeCompatible(IGraphicAttributeType* type, ovraFieldType fieldType) {
  // -1 falls to the default case, so an attribute type that succeeds without giving a code fits no
  // field.
  LONG code = -1;
  if (!type || FAILED(type->Type(&code))) return false;
  switch (code) {
    case 0:
      return fieldType == 0 || fieldType == 1 || fieldType == 4;
    case 1:
    case 2:
      return fieldType == 0 || fieldType == 1;
    case 3:
    case 4:
      return fieldType == 2 || fieldType == 3;
    case 5:
    case 8:
      return fieldType == 4;
    case 6:
    case 7:
      return fieldType == 8;
    default:
      return false;
  }
}

}  // namespace representation
