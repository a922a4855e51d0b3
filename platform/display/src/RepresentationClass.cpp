/*
 * Serves one stored representation class: its attributes, its rules and the representations of its
 * features. Making the class loads its rules from the shared store into memory, and lookups are
 * answered from there. Add, Update and Remove also write to the store, so a change made to a rule
 * that was handed out stays in memory until Update is called with its id. Representation leads
 * from a feature to its rule and overrides by finding the class's two fields in that feature and
 * passing on their positions.
 */
#include "display/RepresentationClass.h"

#include "RepresentationStore.h"
#include "com/ComError.h"
#include "com/MemoryStream.h"
#include "display/Representation.h"
#include "display/RepresentationRule.h"

namespace display {
namespace {

// A rule's stream form.
HRESULT RuleDefinition(IRepresentationRule* rule, std::vector<uint8_t>* bytes) {
  const auto persist = com::ComPtr<IRepresentationRule>(rule).As<IPersistStream>();
  if (!persist) return E_NOINTERFACE;
  com::ComPtr<com::MemoryStream> stream;
  if (HRESULT hr = com::MakeObject(&stream); FAILED(hr)) return hr;
  // The second argument clears the rule's own mark of unsaved changes, as IPersistStream defines
  // it.
  if (HRESULT hr = persist->Save(stream.Get(), true); FAILED(hr)) return hr;
  *bytes = stream->Bytes();
  return S_OK;
}

// Gives the rule the id its collection knows it by.
void GiveRuleId(IRepresentationRule* rule, LONG id) {
  // A rule that is no property object has nowhere to keep the id and is passed over without an
  // error.
  if (const auto object = com::ComPtr<IRepresentationRule>(rule).As<IPropertyObject>())
    object->Values().insert_or_assign("RuleID", static_cast<int32_t>(id));
}

}  // namespace

// --- class attributes --------------------------------------------------------------------------

const std::vector<GraphicAttributeSpec>& RepresentationClassAttributesClass::Attributes() {
  static const std::vector<GraphicAttributeSpec> attributes = {
      {kVisible, "Visible", kAttributeBoolean, -1},
  };
  return attributes;
}

// Starts the walk that Next continues. It has to be called again after SetMapping, which ends a
// walk under way.
HRESULT RepresentationClassAttributesClass::Reset() {
  next_ = mappings_.begin();
  walking_ = true;
  return S_OK;
}

HRESULT RepresentationClassAttributesClass::Next(com::Bstr* fieldName, LONG* attributeId,
                                                 IGraphicAttributes** owner) {
  if (!fieldName || !attributeId || !owner) return E_POINTER;
  *owner = nullptr;
  // walking_ must be tested first: after SetMapping has erased an entry, next_ may point at it and
  // must not even be compared.
  if (!walking_ || next_ == mappings_.end()) return S_FALSE;
  *attributeId = next_->first;
  *fieldName = com::Bstr(next_->second);
  ++next_;
  // The mappings here belong to this object's attributes alone, so the owner handed out is always
  // this object.
  return com::Out(owner, com::ComPtr<IGraphicAttributes>(this));
}

HRESULT RepresentationClassAttributesClass::SetMapping(IGraphicAttributes* owner, LONG attributeId,
                                                       const com::Bstr& fieldName) {
  if (!owner) return E_POINTER;
  // Only this very object with an attribute from its own list is accepted; the attributes of rule
  // parts are mapped at the rule.
  if (!com::IsSameObject(owner, static_cast<IGraphicAttributes*>(this)) ||
      !FindAttribute(Attributes(), attributeId))
    return E_INVALIDARG;
  walking_ = false;  // the map changes under the walk
  // An empty field name takes the mapping away, and taking away one that does not exist succeeds.
  if (fieldName.str().empty())
    mappings_.erase(attributeId);
  else
    mappings_[attributeId] = fieldName.str();
  return S_OK;
}

// --- rule collection ---------------------------------------------------------------------------

RepresentationRuleCollection::RepresentationRuleCollection(
    std::shared_ptr<RepresentationStore> store, LONG classId)
    : store_(std::move(store)), classId_(classId) {}

// Rebuilds each rule from its stored bytes. One that cannot be loaded fails the whole collection,
// so a rule is never silently left out.
HRESULT RepresentationRuleCollection::FinalConstruct() {
  return com::ComCall([&] {
    for (const auto& [id, definition] : store_->Rules(classId_)) {
      com::ComPtr<RepresentationRuleClass> rule;
      com::ThrowIfFailed(com::MakeObject(&rule));
      com::ComPtr<com::MemoryStream> stream;
      com::ThrowIfFailed(com::MakeObject(&stream, definition));
      com::ThrowIfFailed(rule->Load(stream.Get()));
      // Comes after Load, so that the id the store files the rule under wins over whatever id the
      // loaded properties hold.
      GiveRuleId(rule.Get(), id);
      rules_[id] = com::ComPtr<IRepresentationRule>(rule);
    }
  });
}

HRESULT RepresentationRuleCollection::Count(LONG* count) {
  return com::Out(count, static_cast<LONG>(rules_.size()));
}

HRESULT RepresentationRuleCollection::Reset() {
  nextId_ = 0;
  return S_OK;
}

HRESULT RepresentationRuleCollection::Next(LONG* id, IRepresentationRule** rule) {
  if (!id) return E_POINTER;
  if (HRESULT hr = com::CheckOut(rule); FAILED(hr)) return hr;
  // The cursor is an id and not an iterator, so rules may be added or removed during a walk. With
  // rules 1, 4 and 7, the step after 4 looks for 5 or higher and finds 7, even if 4 has been
  // removed meanwhile.
  const auto it = rules_.lower_bound(nextId_);
  if (it == rules_.end()) {
    *id = -1;
    return S_FALSE;
  }
  *id = it->first;
  nextId_ = it->first + 1;
  return com::Out(rule, it->second);
}

HRESULT RepresentationRuleCollection::Rule(LONG id, IRepresentationRule** rule) {
  if (HRESULT hr = com::CheckOut(rule); FAILED(hr)) return hr;
  const auto it = rules_.find(id);
  // An unknown id is not a failure code, so callers have to test the pointer and not just
  // SUCCEEDED.
  if (it == rules_.end()) return S_FALSE;
  return com::Out(rule, it->second);
}

HRESULT RepresentationRuleCollection::Exists(LONG id, VARIANT_BOOL* exists) {
  return com::Out(exists, rules_.count(id) ? VARIANT_TRUE : VARIANT_FALSE);
}

HRESULT RepresentationRuleCollection::Add(IRepresentationRule* rule, LONG* id) {
  if (!rule || !id) return E_POINTER;
  return com::ComCall([&] {
    com::ThrowIfInjected("IRepresentationRules.Add");
    std::vector<uint8_t> definition;
    const LONG made = store_->NewRuleId(classId_);
    // The id has to be in the rule before its stream form is taken, or the stored form would carry
    // the old one.
    GiveRuleId(rule, made);
    com::ThrowIfFailed(RuleDefinition(rule, &definition));
    // The store comes first: if it throws, the rule does not appear in the collection. Afterwards
    // the caller's own object is the member, not a copy.
    store_->PutRule(classId_, made, definition);
    rules_[made] = rule;
    *id = made;
  });
}

HRESULT RepresentationRuleCollection::Update(LONG id) {
  const auto it = rules_.find(id);
  if (it == rules_.end()) return E_INVALIDARG;
  return com::ComCall([&] {
    std::vector<uint8_t> definition;
    // The rule is streamed in full before the store is touched, so a rule that cannot be saved
    // leaves its earlier definition in place.
    com::ThrowIfFailed(RuleDefinition(it->second.Get(), &definition));
    store_->PutRule(classId_, id, definition);
  });
}

HRESULT RepresentationRuleCollection::Remove(LONG id) {
  const auto it = rules_.find(id);
  if (it == rules_.end()) return E_INVALIDARG;
  return com::ComCall([&] {
    // If the store throws, the rule keeps its id and its place. The erase comes last because the
    // line before it still needs the iterator.
    store_->DeleteRule(classId_, id);
    // Whoever still holds the rule sees -1, the id of a rule that is in no collection.
    GiveRuleId(it->second.Get(), -1);
    rules_.erase(it);
  });
}

// --- class -------------------------------------------------------------------------------------

RepresentationClassObject::RepresentationClassObject(std::shared_ptr<RepresentationStore> store,
                                                     const RepresentationClassRecord& record,
                                                     com::ComPtr<IFeatureClass> featureClass)
    : store_(std::move(store)),
      id_(record.id),
      name_(record.name),
      ruleIdField_(record.ruleIdField),
      overrideField_(record.overrideField),
      featureClass_(std::move(featureClass)) {}

HRESULT RepresentationClassObject::FinalConstruct() {
  com::ComPtr<RepresentationClassAttributesClass> attributes;
  if (HRESULT hr = com::MakeObject(&attributes); FAILED(hr)) return hr;
  attributes_ = com::ComPtr<IGraphicAttributes>(static_cast<IGraphicAttributes*>(attributes.Get()));
  com::ComPtr<RepresentationRuleCollection> rules;
  // This loads the rules at once, so a class whose rules cannot be read is not created.
  if (HRESULT hr = com::MakeObject(&rules, store_, id_); FAILED(hr)) return hr;
  rules_ = com::ComPtr<IRepresentationRules>(rules);
  return S_OK;
}

HRESULT RepresentationClassObject::ID(LONG* id) {
  return com::Out(id, id_);
}

HRESULT RepresentationClassObject::Name(com::Bstr* name) {
  return com::Out(name, com::Bstr(name_));
}

HRESULT RepresentationClassObject::FeatureClass(IFeatureClass** featureClass) {
  return com::Out(featureClass, featureClass_);
}

HRESULT RepresentationClassObject::ClassAttributes(IGraphicAttributes** attributes) {
  return com::Out(attributes, attributes_);
}

HRESULT RepresentationClassObject::Rules(IRepresentationRules** rules) {
  return com::Out(rules, rules_);
}

HRESULT RepresentationClassObject::Representation(IFeature* feature,
                                                  IRepresentation** representation) {
  if (HRESULT hr = com::CheckOut(representation); FAILED(hr)) return hr;
  if (!feature) return E_POINTER;
  com::ComPtr<IFields> fields;
  if (HRESULT hr = feature->Fields(fields.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
  // The class knows its fields by name, and their positions are looked up for each feature. The -1
  // stays when a name is not found, which the test below relies on.
  int32_t ruleIdField = -1, overrideField = -1;
  fields->FindField(com::Bstr(ruleIdField_), &ruleIdField);
  fields->FindField(com::Bstr(overrideField_), &overrideField);
  if (ruleIdField < 0 || overrideField < 0) return E_INVALIDARG;  // not a feature of its class
  // Each call makes a new representation, so changes held in one do not show in another made for
  // the same feature until UpdateFinish has set the fields. It keeps both the class and the
  // feature alive.
  com::ComPtr<RepresentationObject> made;
  if (HRESULT hr = com::MakeObject(&made, com::ComPtr<IRepresentationClass>(this),
                                   com::ComPtr<IFeature>(feature), ruleIdField, overrideField);
      FAILED(hr))
    return hr;
  return com::Out(representation, com::ComPtr<IRepresentation>(made));
}

HRESULT RepresentationClassObject::RuleIDFieldName(com::Bstr* name) {
  return com::Out(name, com::Bstr(ruleIdField_));
}

HRESULT RepresentationClassObject::OverrideFieldName(com::Bstr* name) {
  return com::Out(name, com::Bstr(overrideField_));
}

}  // namespace display
