/*
 * Ties a feature to the rule that draws it and keeps what this one feature changes, such as
 * attribute values or its shape. A representation reads its rule id and stored overrides from two
 * fields of the feature when it is made, works on them in memory, and sets the fields again in
 * UpdateFinish; the setters alone leave the feature as it was. An attribute override is filed
 * under a text key made from the owner's place and the attribute id, so the owner has to be the
 * class's attributes or a part of the current rule. Beside this stand a list of free graphics with
 * two cursors, an enumeration of representations, and a drawing context that runs a rule's effects
 * on a geometry.
 */
#include "display/Representation.h"

#include "PixelGeometry.h"
#include "RuleParts.h"
#include "com/ComError.h"
#include "com/MemoryStream.h"
#include "com/SafeArray.h"
#include "display/GraphicObject.h"
#include "geometry/GeoPackageBinary.h"

namespace display {
namespace {

// Attribute overrides have a "#" in their keys, so these two plain names can share the stored map
// with them without a clash.
constexpr const char* kShapeOverrideKey = "Shape";
constexpr const char* kShapeOverrideTypeKey = "ShapeType";
// Stands where a rule part's path would stand in an override key, since the class's attributes are
// looked for outside the rule.
constexpr const char* kClassAttributesPlace = "C";

// Anything but a byte array, a null field included, comes back as no bytes, which ReadFields takes
// to mean that nothing is overridden.
std::vector<uint8_t> BytesOfVariant(const com::Variant& value) {
  std::vector<uint8_t> bytes;
  if (value.vt != (VT_ARRAY | VT_UI1) || !value.parray) return bytes;
  for (uint32_t i = 0; i < value.parray->ElementCount(); ++i)
    bytes.push_back(value.parray->At(i).bVal);
  return bytes;
}

com::Variant VariantOfBytes(const std::vector<uint8_t>& bytes) {
  auto array = com::SafeArray::Create1D(VT_UI1, static_cast<uint32_t>(bytes.size()));
  for (uint32_t i = 0; i < bytes.size(); ++i)
    array->PutElement({static_cast<int32_t>(i)}, com::Variant(bytes[i]));
  return com::Variant(std::move(array));
}

// Hands the geometry the rule's global effects, in place where they keep its type.
class RepresentationDrawingContextObject : public com::ComObject<IRepresentationDrawingContext> {
 public:
  // The rule may be null, as CurrentRule finds none for an unknown id; TakeGeometry then succeeds
  // and changes nothing.
  explicit RepresentationDrawingContextObject(com::ComPtr<IRepresentationRule> rule)
      : rule_(std::move(rule)) {}

  // Runs the effects into a separate result and then writes that result back into the caller's own
  // object, because the caller goes on using the pointer it passed in.
  HRESULT TakeGeometry(IGeometry* geometry, LONG /*flags*/) override {
    if (!geometry) return E_POINTER;
    const auto effects = rule_ ? rule_.As<IGeometricEffect>() : nullptr;
    if (!effects) return S_OK;
    com::ComPtr<IGeometry> drawn;
    if (HRESULT hr = effects->Apply(geometry, drawn.ReleaseAndGetAddressOf()); FAILED(hr))
      return hr;
    // When the effects yield nothing, `after` stays at -1, the types differ and the geometry is
    // left alone.
    int32_t before = 0, after = -1;
    geometry->GeometryType(&before);
    if (drawn) drawn->GeometryType(&after);
    const auto target = com::ComPtr<IGeometry>(geometry).As<IClone>();
    // Assign needs two geometries of one type, so a line that the effects turn into a polygon
    // stays the line it was. A result that is the very same object needs no writing back.
    if (before != after || !target || drawn.Get() == geometry) return S_OK;
    return target->Assign(drawn.As<IClone>().Get());
  }

 private:
  com::ComPtr<IRepresentationRule> rule_;
};

}  // namespace

// --- free graphics -----------------------------------------------------------------------------

HRESULT FreeGraphicsClass::Add(IGeometry* geometry, IRepresentationRule* rule, LONG* id) {
  if (!geometry || !rule || !id) return E_POINTER;
  // The element holds references and not copies, so later changes to the geometry or the rule show
  // in this list. The id is a running number, independent of the position.
  elements_.push_back({nextId_, geometry, rule});
  *id = nextId_++;
  return S_OK;
}

HRESULT FreeGraphicsClass::Reset() {
  graphicCursor_ = 0;
  return S_OK;
}

// Has a cursor of its own, apart from that of NextRule. A caller who wants an element's geometry
// and rule together has to reset both and step both in turn, as Assign and IsEqual do. At the end
// `id` is left unwritten.
HRESULT FreeGraphicsClass::NextGraphic(LONG* id, IGeometry** geometry) {
  if (!id) return E_POINTER;
  if (HRESULT hr = com::CheckOut(geometry); FAILED(hr)) return hr;
  if (graphicCursor_ >= elements_.size()) return S_FALSE;
  const Element& element = elements_[graphicCursor_++];
  *id = element.id;
  return com::Out(geometry, element.geometry);
}

HRESULT FreeGraphicsClass::ResetRules() {
  ruleCursor_ = 0;
  return S_OK;
}

HRESULT FreeGraphicsClass::NextRule(IGeometry** geometry, IRepresentationRule** rule) {
  if (HRESULT hr = com::CheckOut(geometry, rule); FAILED(hr)) return hr;
  if (ruleCursor_ >= elements_.size()) return S_FALSE;
  const Element& element = elements_[ruleCursor_++];
  if (HRESULT hr = com::Out(geometry, element.geometry); FAILED(hr)) return hr;
  return com::Out(rule, element.rule);
}

// Assign does the copying, so a clone has the same ids as its source but its own geometries and
// rules.
HRESULT FreeGraphicsClass::Clone(IClone** copy) {
  if (HRESULT hr = com::CheckOut(copy); FAILED(hr)) return hr;
  com::ComPtr<FreeGraphicsClass> made;
  if (HRESULT hr = com::MakeObject(&made); FAILED(hr)) return hr;
  if (HRESULT hr = made->Assign(static_cast<IClone*>(this)); FAILED(hr)) return hr;
  return com::Out(copy, com::ComPtr<IClone>(made));
}

// Reads the source through its interface alone, so another implementation of IFreeGraphics can be
// copied too. The price is that the source's cursors are moved, and a walk under way there has to
// start again.
HRESULT FreeGraphicsClass::Assign(IClone* source) {
  if (!source) return E_POINTER;
  // Without this the list would swap its own geometries and rules for clones, and those who hold
  // the old objects would lose touch with it.
  if (com::IsSameObject(source, static_cast<IClone*>(this))) return S_OK;
  const auto graphics = com::ComPtr<IClone>(source).As<IFreeGraphics>();
  if (!graphics) return E_INVALIDARG;
  // Copies gather here first, so a clone that fails halfway leaves the present elements, ids and
  // cursors as they were.
  std::vector<Element> copied;
  graphics->Reset();
  graphics->ResetRules();
  LONG id = 0;
  com::ComPtr<IGeometry> geometry, same;
  com::ComPtr<IRepresentationRule> rule;
  while (graphics->NextGraphic(&id, geometry.ReleaseAndGetAddressOf()) == S_OK &&
         graphics->NextRule(same.ReleaseAndGetAddressOf(), rule.ReleaseAndGetAddressOf()) == S_OK) {
    com::ComPtr<IClone> geometryCopy, ruleCopy;
    if (HRESULT hr = geometry.As<IClone>()->Clone(geometryCopy.ReleaseAndGetAddressOf());
        FAILED(hr))
      return hr;
    if (HRESULT hr = rule.As<IClone>()->Clone(ruleCopy.ReleaseAndGetAddressOf()); FAILED(hr))
      return hr;
    copied.push_back({id, geometryCopy.As<IGeometry>(), ruleCopy.As<IRepresentationRule>()});
  }
  elements_ = std::move(copied);
  // Numbering goes on after the last copied element: ids 1, 2 and 5 make the next one 6. An empty
  // list starts again at 1.
  nextId_ = elements_.empty() ? 1 : elements_.back().id + 1;
  graphicCursor_ = ruleCursor_ = 0;
  return S_OK;
}

HRESULT FreeGraphicsClass::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  if (HRESULT hr = com::CheckOut(equal); FAILED(hr)) return hr;
  *equal = VARIANT_FALSE;
  // Equal when the other holds as many elements with equal geometries and rules, in order.
  const auto graphics = com::ComPtr<IClone>(other).As<IFreeGraphics>();
  // An object of another kind is simply unequal, so the call still succeeds.
  if (!graphics) return S_OK;
  // Comparing moves the other list's cursors, while the elements of this list are read directly
  // and its own cursors stay, unless both are one object.
  graphics->Reset();
  graphics->ResetRules();
  for (const Element& element : elements_) {
    LONG id = 0;
    com::ComPtr<IGeometry> geometry, same;
    com::ComPtr<IRepresentationRule> rule;
    if (graphics->NextGraphic(&id, geometry.ReleaseAndGetAddressOf()) != S_OK ||
        graphics->NextRule(same.ReleaseAndGetAddressOf(), rule.ReleaseAndGetAddressOf()) != S_OK)
      return S_OK;
    VARIANT_BOOL sameGeometry = VARIANT_FALSE, sameRule = VARIANT_FALSE;
    element.geometry.As<IClone>()->IsEqual(geometry.As<IClone>().Get(), &sameGeometry);
    element.rule.As<IClone>()->IsEqual(rule.As<IClone>().Get(), &sameRule);
    // The ids count as well: the same drawings under other ids make the lists unequal.
    if (id != element.id || !sameGeometry || !sameRule) return S_OK;
  }
  // The loop has shown only that the other begins with these elements. One step further must find
  // nothing, or else the other is longer: two elements against three would pass the loop and fail
  // here.
  LONG id = 0;
  com::ComPtr<IGeometry> extra;
  *equal = graphics->NextGraphic(&id, extra.ReleaseAndGetAddressOf()) == S_OK ? VARIANT_FALSE
                                                                              : VARIANT_TRUE;
  return S_OK;
}

HRESULT FreeGraphicsClass::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  return com::Out(identical, com::IsSameObject(other, static_cast<IClone*>(this)) ? VARIANT_TRUE
                                                                                  : VARIANT_FALSE);
}

// --- enumeration -------------------------------------------------------------------------------

HRESULT RepresentationEnumeration::Reset() {
  cursor_ = 0;
  return S_OK;
}

HRESULT RepresentationEnumeration::Next(IRepresentation** representation) {
  if (HRESULT hr = com::CheckOut(representation); FAILED(hr)) return hr;
  if (cursor_ >= items_.size()) return S_FALSE;
  return com::Out(representation, items_[cursor_++]);
}

HRESULT RepresentationEnumeration::Count(LONG* count) {
  return com::Out(count, static_cast<LONG>(items_.size()));
}

// The cursor is an index, so items added during a walk are still reached, after those already
// there.
HRESULT RepresentationEnumeration::Add(IRepresentation* representation) {
  if (!representation) return E_POINTER;
  items_.emplace_back(representation);
  return S_OK;
}

// --- representation ----------------------------------------------------------------------------

RepresentationObject::RepresentationObject(com::ComPtr<IRepresentationClass> repClass,
                                           com::ComPtr<IFeature> feature, int32_t ruleIdField,
                                           int32_t overrideField)
    : class_(std::move(repClass)),
      feature_(std::move(feature)),
      ruleIdField_(ruleIdField),
      overrideField_(overrideField) {}

// Reading the fields can fail, and this step can report that with an HRESULT, which the
// constructor cannot.
HRESULT RepresentationObject::FinalConstruct() {
  return ReadFields();
}

// Splits the stored bytes into the attribute overrides and the replaced shape. UpdateFinish writes
// the same form, so the two have to be changed together.
HRESULT RepresentationObject::ReadFields() {
  com::Variant ruleId;
  if (HRESULT hr = feature_->Value(ruleIdField_, &ruleId); FAILED(hr)) return hr;
  // A feature that has no rule id yet counts as rule 0 and is not an error.
  ruleId_ = ruleId.IsNull() || ruleId.IsEmpty() ? 0 : com::ToInt32(ruleId);
  com::Variant stored;
  if (HRESULT hr = feature_->Value(overrideField_, &stored); FAILED(hr)) return hr;
  const std::vector<uint8_t> bytes = BytesOfVariant(stored);
  if (bytes.empty()) return S_OK;
  com::ComPtr<com::MemoryStream> stream;
  if (HRESULT hr = com::MakeObject(&stream, bytes); FAILED(hr)) return hr;
  Properties read;
  if (HRESULT hr = LoadProperties(stream.Get(), &read); FAILED(hr)) return hr;
  // The shape is stored as two entries, its encoded bytes held in a string and its geometry type
  // beside them. It is decoded only when both are there.
  const auto shape = read.find(kShapeOverrideKey);
  const auto shapeType = read.find(kShapeOverrideTypeKey);
  if (shape != read.end() && shapeType != read.end()) {
    const std::string& text = std::get<std::string>(shape->second);
    // ComCall turns an exception from the decoding into an HRESULT, and since the overrides are
    // moved in last, they are not taken over without their shape.
    return com::ComCall([&] {
      shapeOverride_ =
          geometry::DecodeGeoPackageBinary(std::vector<uint8_t>(text.begin(), text.end()),
                                           std::get<int32_t>(shapeType->second), nullptr);
      // The entries may go only after decoding, as `text` and `shapeType` refer into this map.
      // They must go, because UpdateFinish starts from overrides_, and a shape removed later would
      // otherwise be written again.
      read.erase(kShapeOverrideKey);
      read.erase(kShapeOverrideTypeKey);
      overrides_ = std::move(read);
    });
  }
  overrides_ = std::move(read);
  return S_OK;
}

HRESULT RepresentationObject::RepresentationClass(IRepresentationClass** repClass) {
  return com::Out(repClass, class_);
}

HRESULT RepresentationObject::RuleID(LONG* id) {
  return com::Out(id, ruleId_);
}

// The id is not checked against the class's rules here. The overrides stay too; their keys are
// matched against whatever rule is current when a value is asked for.
HRESULT RepresentationObject::SetRuleID(LONG id) {
  ruleId_ = id;
  return S_OK;
}

HRESULT RepresentationObject::HasShapeOverride(VARIANT_BOOL* has) {
  return com::Out(has, shapeOverride_ ? VARIANT_TRUE : VARIANT_FALSE);
}

// Keeps the caller's object and not a copy. Passing null has the same effect as
// RemoveShapeOverride.
HRESULT RepresentationObject::SetShapeOverride(IGeometry* shape) {
  shapeOverride_ = shape;
  return S_OK;
}

HRESULT RepresentationObject::RemoveShapeOverride() {
  shapeOverride_ = nullptr;
  return S_OK;
}

HRESULT RepresentationObject::FreeGraphics(IFreeGraphics** graphics) {
  return com::Out(graphics, freeGraphics_);
}

HRESULT RepresentationObject::SetFreeGraphics(IFreeGraphics* graphics) {
  freeGraphics_ = graphics;
  return S_OK;
}

HRESULT RepresentationObject::Feature(IFeature** feature) {
  return com::Out(feature, feature_);
}

// The context gets the rule that is current now; a later SetRuleID does not reach a context
// already handed out.
HRESULT RepresentationObject::DrawingContext(IRepresentationDrawingContext** context) {
  if (HRESULT hr = com::CheckOut(context); FAILED(hr)) return hr;
  com::ComPtr<RepresentationDrawingContextObject> made;
  if (HRESULT hr = com::MakeObject(&made, CurrentRule()); FAILED(hr)) return hr;
  return com::Out(context, com::ComPtr<IRepresentationDrawingContext>(made));
}

HRESULT RepresentationObject::UpdateFinish() {
  return com::ComCall([&] {
    // The shape entries are added to a copy, so that overrides_ goes on holding attribute
    // overrides only.
    Properties stored = overrides_;
    if (shapeOverride_) {
      int32_t type = 0;
      com::ThrowIfFailed(shapeOverride_->GeometryType(&type));
      const std::vector<uint8_t> shape =
          geometry::EncodeGeoPackageBinary(shapeOverride_.Get(), type, 0);
      // Built from a range, the string keeps zero bytes, and ReadFields gets back exactly the
      // bytes encoded here.
      stored.insert_or_assign(kShapeOverrideKey, std::string(shape.begin(), shape.end()));
      stored.insert_or_assign(kShapeOverrideTypeKey, type);
    }
    // With nothing overridden the field becomes null instead of holding an empty stream, which
    // also clears overrides stored earlier.
    com::Variant overrides = com::Variant::Null();
    if (!stored.empty()) {
      com::ComPtr<com::MemoryStream> stream;
      com::ThrowIfFailed(com::MakeObject(&stream));
      com::ThrowIfFailed(SaveProperties(stored, stream.Get()));
      overrides = VariantOfBytes(stream->Bytes());
    }
    // The fields are set after all encoding is done, so a shape or a property that cannot be
    // encoded leaves both of them untouched.
    com::ThrowIfFailed(
        feature_->SetValue(ruleIdField_, com::Variant(static_cast<int32_t>(ruleId_))));
    com::ThrowIfFailed(feature_->SetValue(overrideField_, overrides));
  });
}

// Looked up afresh at each call, so it follows SetRuleID and changes in the class's rules. The
// result is null when the class has no rule with this id.
com::ComPtr<IRepresentationRule> RepresentationObject::CurrentRule() const {
  com::ComPtr<IRepresentationRules> rules;
  com::ComPtr<IRepresentationRule> rule;
  if (SUCCEEDED(class_->Rules(rules.ReleaseAndGetAddressOf())) && rules)
    rules->Rule(ruleId_, rule.ReleaseAndGetAddressOf());
  return rule;
}

// The key joins place and attribute id: attribute 1 of the class gives "C#1", while an attribute
// of a rule part gets the part's path in place of the "C". An empty key means that the owner
// belongs neither to the class nor to the current rule, and callers have to test for it before
// using the map.
std::string RepresentationObject::OverrideKey(IGraphicAttributes* owner, LONG attributeId) const {
  com::ComPtr<IGraphicAttributes> classAttributes;
  class_->ClassAttributes(classAttributes.ReleaseAndGetAddressOf());
  std::string place = com::IsSameObject(owner, classAttributes.Get())
                          ? std::string(kClassAttributesPlace)
                          : RulePartPath(CurrentRule().Get(), owner);
  return place.empty() ? place : place + "#" + std::to_string(attributeId);
}

HRESULT RepresentationObject::Value(IGraphicAttributes* owner, LONG attributeId,
                                    com::Variant* value) {
  if (HRESULT hr = com::CheckOut(value); FAILED(hr)) return hr;
  if (!owner) return E_POINTER;
  const std::string key = OverrideKey(owner, attributeId);
  if (key.empty()) return E_INVALIDARG;
  const auto it = overrides_.find(key);
  // Without an override the owner's own value shows through, so a change to the rule reaches the
  // features that do not override it.
  if (it == overrides_.end()) return owner->Value(attributeId, value);
  com::ComPtr<IGraphicAttributeType> type;
  LONG code = 0;
  // The map holds a bare stored value, so the attribute's type code is needed to give the caller
  // the variant that belongs to it.
  if (HRESULT hr = owner->Type(attributeId, type.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
  type->Type(&code);
  *value = VariantOfType(code, it->second);
  return S_OK;
}

HRESULT RepresentationObject::SetValue(IGraphicAttributes* owner, LONG attributeId,
                                       const com::Variant& value) {
  if (!owner) return E_POINTER;
  if (HRESULT hr = com::InjectedResult("IRepresentation.SetValue"); FAILED(hr)) return hr;
  const std::string key = OverrideKey(owner, attributeId);
  if (key.empty()) return E_INVALIDARG;
  com::ComPtr<IGraphicAttributeType> type;
  if (HRESULT hr = owner->Type(attributeId, type.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
  // The type's own reading refuses a value that does not suit (an enumeration's unknown value).
  com::Bstr text;
  if (HRESULT hr = type->ValueToString(value, &text); FAILED(hr)) return hr;
  LONG code = 0;
  type->Type(&code);
  PropertyValue stored;
  // The conversion comes before the map is touched, so a refused value leaves an earlier override
  // in force.
  if (HRESULT hr = StoredValueOfType(code, value, &stored); FAILED(hr)) return hr;
  overrides_.insert_or_assign(key, std::move(stored));
  return S_OK;
}

// S_FALSE says that the value is the owner's own, and `source` is then left unwritten. For an
// override the source is the id of the representation class.
HRESULT RepresentationObject::OverrideSource(IGraphicAttributes* owner, LONG attributeId,
                                             LONG* source) {
  if (!owner || !source) return E_POINTER;
  const std::string key = OverrideKey(owner, attributeId);
  if (key.empty() || !overrides_.count(key)) return S_FALSE;
  return class_->ID(source);
}

HRESULT RepresentationObject::RemoveOverride(IGraphicAttributes* owner, LONG attributeId) {
  if (!owner) return E_POINTER;
  const std::string key = OverrideKey(owner, attributeId);
  if (key.empty()) return E_INVALIDARG;
  // Erasing a key that is not there does nothing, so removing an override twice succeeds both
  // times. Value then answers from the owner again.
  overrides_.erase(key);
  return S_OK;
}

// Gives the shape before the rule's effects: the replaced shape if there is one, otherwise the
// feature's own. The effects are run by the drawing context or by the rule's Draw.
HRESULT RepresentationObject::DrawnGeometry(LONG /*part*/, LONG /*reserved*/, double /*tolerance*/,
                                            LONG /*flags*/, IGeometry** geometry) {
  if (HRESULT hr = com::CheckOut(geometry); FAILED(hr)) return hr;
  if (shapeOverride_) return com::Out(geometry, shapeOverride_);
  return feature_->Shape(geometry);
}

}  // namespace display
