// RuleEditContext: what is edited (the Init overloads), the queries, and the UI state each
// rule of a class remembers.
#include "rendula/RuleEditContext.h"

#include <algorithm>

#include "RepresentationWalk.h"
#include "display/ClassIds.h"
#include "geometry/Codes.h"
#include "strakel/RepresentationHelper.h"

namespace representation {

// Holds what is being edited, be it a selection, a rule, a class or one free graphic, and answers
// queries about it. An Init overload sets the sources, and the queries then read them. The class
// and rule together form the key under which the last edited rule part is remembered, so returning
// to a rule brings its part back. That memory and the list of windows are static, hence shared by
// all contexts. Walks over the selection reset and advance one common enumerator, so one walk must
// not be started inside another.
std::map<RuleEditContext::SymbId, RuleEditContext::UIStatus> RuleEditContext::s_SymbId2UIStatus;
RuleEditContext::UIStatus RuleEditContext::s_ErrorUIStatus;
std::vector<win::HWND> RuleEditContext::s_WndsToWarn;

// The envelope stays null if the object cannot be created.
RuleEditContext::RuleEditContext()
    : dirtyEnvelope_(CreateRunning<IEnvelope>(geometry::kClsidEnvelope)) {}

// Class, rule and attributes come from the first representation alone, even in a mixed selection;
// the AllSelectedReps queries tell whether they hold for the rest. A null or empty selection
// leaves them null.
void RuleEditContext::Init(IEditor* editor, IEnumRepresentation* selection) {
  editor_ = editor;
  selectedReps_ = selection;
  repClass_ = nullptr;
  classAttributes_ = nullptr;
  rule_ = nullptr;
  featureClass_ = nullptr;
  ForEachRepresentation(selectedReps_.Get(), [&](IRepresentation* first) {
    first->RepresentationClass(repClass_.ReleaseAndGetAddressOf());
    strakel::RepresentationHelper(first).get_RepresentationRule(rule_.ReleaseAndGetAddressOf());
    // False ends the walk after the first representation.
    return false;
  });
  if (repClass_) {
    repClass_->FeatureClass(featureClass_.ReleaseAndGetAddressOf());
    repClass_->ClassAttributes(classAttributes_.ReleaseAndGetAddressOf());
  }
  // Has to be cleared before the status is looked up, since GetUIStatus leaves the rule id out of
  // the key while free graphics are set.
  freeGraphics_ = nullptr;
  SynchronizeWithOldUIStatus();
}

// Edits one graphic of a representation, wrapped in a new one-element selection so that the
// selection queries work as usual. If the graphic is not found, the rule stays null and the part
// stays 0.
void RuleEditContext::Init(IEditor* editor, IRepresentation* representation, LONG graphicId) {
  editor_ = editor;
  graphicId_ = graphicId;
  currentRulePart_ = 0;
  rule_ = nullptr;
  classAttributes_ = nullptr;
  selectedReps_ = CreateRunning<IEnumRepresentation>(display::kClsidRepresentationEnumeration);
  if (selectedReps_ && representation) selectedReps_->Add(representation);
  freeGraphics_ = nullptr;
  repClass_ = nullptr;
  if (representation) {
    representation->FreeGraphics(freeGraphics_.ReleaseAndGetAddressOf());
    representation->RepresentationClass(repClass_.ReleaseAndGetAddressOf());
  }
  if (repClass_) repClass_->ClassAttributes(classAttributes_.ReleaseAndGetAddressOf());
  if (!freeGraphics_) return;

  com::ComPtr<IGeometry> element;
  freeGraphics_->Reset();
  LONG id = 0;
  com::ComPtr<IGeometry> geometry;
  while (freeGraphics_->NextGraphic(&id, geometry.ReleaseAndGetAddressOf()) == S_OK) {
    if (id == graphicId) {
      element = geometry;
      break;
    }
  }
  if (!element) return;
  freeGraphics_->ResetRules();
  com::ComPtr<IRepresentationRule> elementRule;
  while (freeGraphics_->NextRule(geometry.ReleaseAndGetAddressOf(),
                                 elementRule.ReleaseAndGetAddressOf()) == S_OK) {
    // The rule walk yields geometries and no ids, so the graphic found by id above is matched to
    // its rule by object identity.
    if (com::IsSameObject(geometry.Get(), element.Get())) {
      rule_ = elementRule;
      break;
    }
  }
  SynchronizeWithOldUIStatus();
}

void RuleEditContext::Init(IRepresentationClass* repClass, IRepresentationRule* rule) {
  repClass_ = repClass;
  rule_ = rule;
  freeGraphics_ = nullptr;
  featureClass_ = nullptr;
  selectedReps_ = nullptr;
  classAttributes_ = nullptr;
  if (repClass_) {
    repClass_->FeatureClass(featureClass_.ReleaseAndGetAddressOf());
    repClass_->ClassAttributes(classAttributes_.ReleaseAndGetAddressOf());
  }
  SynchronizeWithOldUIStatus();
}

void RuleEditContext::Init(IFeatureClass* featureClass, IRepresentationRule* rule) {
  featureClass_ = featureClass;
  rule_ = rule;
  freeGraphics_ = nullptr;
  repClass_ = nullptr;
  classAttributes_ = nullptr;
  selectedReps_ = nullptr;
  SynchronizeWithOldUIStatus();
}

// The attributes come from the caller instead of a class, and with no rule set there is no
// remembered part to restore.
void RuleEditContext::Init(IFeatureClass* featureClass, IGraphicAttributes* attributes) {
  featureClass_ = featureClass;
  classAttributes_ = attributes;
  rule_ = nullptr;
  freeGraphics_ = nullptr;
  repClass_ = nullptr;
  selectedReps_ = nullptr;
}

// With no selection, free graphics or feature class to ask, the geometry type has to be given;
// GetRawInputGeometryType falls back on it. Without a class no status key can be formed, so the
// part simply starts at 0.
void RuleEditContext::Init(IRepresentationRule* rule, ovraGeometryType inputType) {
  rule_ = rule;
  inputGeometryType_ = inputType;
  featureClass_ = nullptr;
  freeGraphics_ = nullptr;
  repClass_ = nullptr;
  classAttributes_ = nullptr;
  selectedReps_ = nullptr;
  currentRulePart_ = 0;
}

// A window is listed once however often it is pushed, so a single pop removes it. Popping an
// unknown window changes nothing.
void RuleEditContext::PushWindowToWarnAboutRuleIdChanges(win::HWND window) {
  if (std::find(s_WndsToWarn.begin(), s_WndsToWarn.end(), window) == s_WndsToWarn.end())
    s_WndsToWarn.push_back(window);
}

void RuleEditContext::PopWindowToWarnAboutRuleIdChanges(win::HWND window) {
  s_WndsToWarn.erase(std::remove(s_WndsToWarn.begin(), s_WndsToWarn.end(), window),
                     s_WndsToWarn.end());
}

// Free graphics take precedence in the kind. The output is optional, so a caller can ask for the
// kind alone.
RuleEditContext::RuleKind RuleEditContext::GetRule(IRepresentationRule** out) const {
  if (out) rule_.CopyTo(out);
  if (freeGraphics_) return rule_ ? kFreeGraphicsRule : kFreeGraphicsNoRule;
  return rule_ ? kRule : kNoRule;
}

LONG RuleEditContext::GetRuleLayersCount() const {
  LONG count = 0;
  if (rule_) rule_->LayerCount(&count);
  return count;
}

LONG RuleEditContext::GetSelectedCount() const {
  LONG count = 0;
  if (selectedReps_) selectedReps_->Count(&count);
  return count;
}

// Returns S_OK with a null result when there is no editor, so callers must test the pointer as
// well.
LONG RuleEditContext::GetApplication(IApplication** out) const {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (editor_) editor_->Parent(out);
  return S_OK;
}

LONG RuleEditContext::GetRepresentationClass(IRepresentationClass** out) const {
  if (out) repClass_.CopyTo(out);
  return S_OK;
}

LONG RuleEditContext::GetRepresentationClassAttrs(IGraphicAttributes** out) const {
  if (out) classAttributes_.CopyTo(out);
  return S_OK;
}

// Rewinds the shared enumerator and leaves it after the first element. Without a selection the
// result is S_OK with null, so callers check both.
LONG RuleEditContext::GetFirstSelectedRep(IRepresentation** out) const {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!selectedReps_) return S_OK;
  selectedReps_->Reset();
  return selectedReps_->Next(out);
}

void RuleEditContext::GetCurrentRulePart(IGeometricEffects** out) const {
  GetRulePart(currentRulePart_, out);
}

// Part -1 means the rule's own effects; other values are passed on as a layer index. The output is
// null when there is no rule, no such layer or no effects interface.
void RuleEditContext::GetRulePart(LONG part, IGeometricEffects** out) const {
  if (!out) return;
  *out = nullptr;
  if (!rule_) return;
  if (part == -1) {
    rule_.As<IGeometricEffects>().CopyTo(out);
    return;
  }
  com::ComPtr<IBasicSymbol> layer;
  if (SUCCEEDED(rule_->Layer(part, layer.ReleaseAndGetAddressOf())) && layer)
    layer.As<IGeometricEffects>().CopyTo(out);
}

// Takes the first source that applies: the edited free graphic, the first selected feature's
// shape, the feature class, then the type given to Init. A graphic that is not found, or a first
// representation without a shape, gives false and does not fall through to the next source.
bool RuleEditContext::GetRawInputGeometryType(ovraGeometryType* out) const {
  if (freeGraphics_) {
    freeGraphics_->Reset();
    LONG id = 0;
    com::ComPtr<IGeometry> geometry;
    while (freeGraphics_->NextGraphic(&id, geometry.ReleaseAndGetAddressOf()) == S_OK) {
      if (id == graphicId_ && geometry) return SUCCEEDED(geometry->GeometryType(out));
    }
    return false;
  }
  if (selectedReps_) {
    com::ComPtr<IRepresentation> first;
    if (GetFirstSelectedRep(first.ReleaseAndGetAddressOf()) == S_OK && first) {
      com::ComPtr<IFeature> feature;
      com::ComPtr<IGeometry> shape;
      if (SUCCEEDED(first->Feature(feature.ReleaseAndGetAddressOf())) && feature &&
          SUCCEEDED(feature->Shape(shape.ReleaseAndGetAddressOf())) && shape)
        return SUCCEEDED(shape->GeometryType(out));
      return false;
    }
    // Reached when the selection is empty.
    return featureClass_ && SUCCEEDED(featureClass_->ShapeType(out));
  }
  if (featureClass_) return SUCCEEDED(featureClass_->ShapeType(out));
  *out = inputGeometryType_;
  return true;
}

// Gives the type that the current part receives. Layers come after the rule's global effect: if
// that turns lines into polygons, part 0 sees a polygon, while part -1, the global effects
// themselves, sees the line. Nothing reports a failure, so the caller should preset the output.
void RuleEditContext::GetInputGeometryType(ovraGeometryType* out) const {
  if (!out || !GetRawInputGeometryType(out)) return;
  if (currentRulePart_ == -1 || !rule_) return;
  if (const auto globalEffects = rule_.As<IGeometricEffect>()) globalEffects->OutputType(*out, out);
}

// Id -1 is valid even without a class; others, including the -2 that marks differing rules, must
// exist among the class's rules.
bool RuleEditContext::IsValidRule(LONG ruleId) const {
  if (ruleId == -1) return true;
  if (!repClass_) return false;
  com::ComPtr<IRepresentationRules> rules;
  VARIANT_BOOL exists = VARIANT_FALSE;
  return SUCCEEDED(repClass_->Rules(rules.ReleaseAndGetAddressOf())) && rules &&
         SUCCEEDED(rules->Exists(ruleId, &exists)) && exists == VARIANT_TRUE;
}

// False without a selection, but true for an empty one, as nothing differs. Classes are compared
// as objects, because two interface pointers may belong to the same one.
bool RuleEditContext::AllSelectedRepsHaveSameClass() const {
  if (!selectedReps_) return false;
  com::ComPtr<IRepresentationClass> first;
  bool same = true;
  bool isFirst = true;
  ForEachRepresentation(selectedReps_.Get(), [&](IRepresentation* representation) {
    com::ComPtr<IRepresentationClass> itsClass;
    representation->RepresentationClass(itsClass.ReleaseAndGetAddressOf());
    if (isFirst) {
      first = itsClass;
      isFirst = false;
      return true;
    }
    same = com::IsSameObject(itsClass.Get(), first.Get());
    return same;
  });
  return same;
}

// Ids 3, 3, 3 give true and 3; ids 3 and 5 give false and leave -2. An empty selection gives true
// with -2, so callers must look at the id too.
bool RuleEditContext::AllSelectedRepsHaveSameRule(LONG* ruleId) const {
  if (!ruleId) return false;
  *ruleId = -2;
  // The class check finishes its walk before the next one starts on the same enumerator.
  if (!selectedReps_ || !AllSelectedRepsHaveSameClass()) return false;
  com::ComPtr<IRepresentationClass> referenceClass;
  LONG referenceRule = -2;
  bool isFirst = true;
  bool same = true;
  ForEachRepresentation(selectedReps_.Get(), [&](IRepresentation* representation) {
    com::ComPtr<IRepresentationClass> itsClass;
    LONG itsRule = -2;
    representation->RepresentationClass(itsClass.ReleaseAndGetAddressOf());
    representation->RuleID(&itsRule);
    if (isFirst) {
      referenceClass = itsClass;
      referenceRule = itsRule;
      isFirst = false;
      return true;
    }
    same = com::IsSameObject(itsClass.Get(), referenceClass.Get()) && itsRule == referenceRule;
    return same;
  });
  if (same) *ruleId = referenceRule;
  return same;
}

bool RuleEditContext::SelectedRepsHaveShapeOverride() const {
  bool found = false;
  ForEachRepresentation(selectedReps_.Get(), [&](IRepresentation* representation) {
    VARIANT_BOOL has = VARIANT_FALSE;
    // Overwritten at each visit, but the walk stops at the first override, so a true result
    // survives.
    found = SUCCEEDED(representation->HasShapeOverride(&has)) && has == VARIANT_TRUE;
    return !found;
  });
  return found;
}

// Rule 3 of class 12 has the key {12, 3}; a free graphic's rule in that class uses {12, -1}, so
// such rules share one status per class. The first lookup adds a default entry, and the reference
// stays valid as the map grows.
RuleEditContext::UIStatus& RuleEditContext::GetUIStatus() const {
  if (!rule_ || !repClass_) return s_ErrorUIStatus;
  SymbId key;
  repClass_->ID(&key.classId);
  key.ruleId = -1;
  if (!freeGraphics_) {
    if (const auto ruleId = rule_.As<IRepresentationRuleId>()) ruleId->RuleID(&key.ruleId);
  }
  return s_SymbId2UIStatus[key];
}

// Call it only once the rule, class and free graphics are set, as the key is built from them.
void RuleEditContext::SynchronizeWithOldUIStatus() {
  currentRulePart_ = GetUIStatus().rulePart;
}

// Updates both the field and the remembered status, so a later synchronization returns the same
// part.
void RuleEditContext::PutCurrentRulePart(LONG part) {
  currentRulePart_ = part;
  GetUIStatus().rulePart = part;
}

// Writes only the remembered status; currentRulePart_ takes the part over at the next
// synchronization.
void RuleEditContext::SetCurrentUIStatus(LONG part, LONG second) {
  UIStatus& status = GetUIStatus();
  status.rulePart = part;
  status.second = second;
}

}  // namespace representation
