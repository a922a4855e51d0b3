// GraphicObject: a property object (PropertyObject.h) whose properties are graphic attributes
// by id: the parts of representation rules (effects, layers, placements, strokes, patterns)
// and the attributes of representation classes. A class lists its attributes once
// (`Derived::Attributes()`); each is kept under its name, put with its default at
// construction, so cloning, equality and the stream form take it as any property.
//
// An attribute's value is a VARIANT of its type: VT_BOOL (boolean), VT_I4 (integer,
// enumeration), VT_R8 (size in points, angle in degrees), VT_BSTR (text, dash pattern) or an
// object (colour answering IColor, marker answering IRepresentationMarker). SetValue is failed
// on demand as "IGraphicAttributes.SetValue".
#pragma once

#include <string>
#include <vector>

#include "display/PropertyObject.h"
#include "display/RepresentationRuleInterfaces.h"

namespace display {

struct GraphicAttributeSpec {
  LONG id;
  const char* name;
  LONG type;                              // GraphicAttributeTypeCode
  double defaultNumber = 0;               // numbers and booleans (0 or -1); a colour's COLORREF
  const char* defaultText = "";           // texts
  std::vector<const char*> choices = {};  // an enumeration's value names, for values 0, 1, ...
};

// The attribute of `id` in `specs`, or null.
const GraphicAttributeSpec* FindAttribute(const std::vector<GraphicAttributeSpec>& specs, LONG id);
// The stored form of a value of a type (GraphicAttributeTypeCode); DISP_E_TYPEMISMATCH when it
// does not suit.
HRESULT StoredValueOfType(LONG type, const com::Variant& value, PropertyValue* stored);
// The same, an enumeration's value also among the attribute's choices.
HRESULT StoredAttributeValue(const GraphicAttributeSpec& spec, const com::Variant& value,
                             PropertyValue* stored);
// The VARIANT of a value stored for a type.
com::Variant VariantOfType(LONG type, const PropertyValue& stored);
// The default value of an attribute (a new object for colours and markers).
HRESULT DefaultAttributeValue(const GraphicAttributeSpec& spec, PropertyValue* value);
// A type object for the attribute.
HRESULT MakeGraphicAttributeType(const GraphicAttributeSpec& spec, IGraphicAttributeType** type);

template <class Derived, class... Interfaces>
class GraphicObject : public PropertyObject<Derived, IGraphicAttributes, Interfaces...> {
 public:
  HRESULT FinalConstruct() override {
    for (const GraphicAttributeSpec& spec : Derived::Attributes()) {
      PropertyValue value;
      if (HRESULT hr = DefaultAttributeValue(spec, &value); FAILED(hr)) return hr;
      this->Put(spec.name, std::move(value));
    }
    return S_OK;
  }

  // IGraphicAttributes.
  HRESULT ClassName(com::Bstr* name) override {
    return com::Out(name, com::Bstr(Derived::kListName));
  }
  HRESULT AttributeCount(LONG* count) override {
    return com::Out(count, static_cast<LONG>(Derived::Attributes().size()));
  }
  HRESULT ID(LONG index, LONG* id) override {
    if (HRESULT hr = com::CheckOut(id); FAILED(hr)) return hr;
    const auto& specs = Derived::Attributes();
    if (index < 0 || static_cast<size_t>(index) >= specs.size()) return E_INVALIDARG;
    return com::Out(id, specs[index].id);
  }
  HRESULT Name(LONG id, com::Bstr* name) override {
    if (HRESULT hr = com::CheckOut(name); FAILED(hr)) return hr;
    const GraphicAttributeSpec* spec = FindAttribute(Derived::Attributes(), id);
    return spec ? com::Out(name, com::Bstr(spec->name)) : E_INVALIDARG;
  }
  HRESULT Value(LONG id, com::Variant* value) override {
    if (HRESULT hr = com::CheckOut(value); FAILED(hr)) return hr;
    const GraphicAttributeSpec* spec = FindAttribute(Derived::Attributes(), id);
    if (!spec) return E_INVALIDARG;
    const auto it = this->Values().find(spec->name);
    if (it == this->Values().end()) return E_UNEXPECTED;  // a stream without it was loaded
    *value = VariantOfType(spec->type, it->second);
    return S_OK;
  }
  HRESULT SetValue(LONG id, const com::Variant& value) override {
    if (HRESULT hr = com::InjectedResult("IGraphicAttributes.SetValue"); FAILED(hr)) return hr;
    const GraphicAttributeSpec* spec = FindAttribute(Derived::Attributes(), id);
    if (!spec) return E_INVALIDARG;
    PropertyValue stored;
    if (HRESULT hr = StoredAttributeValue(*spec, value, &stored); FAILED(hr)) return hr;
    this->Put(spec->name, std::move(stored));
    return S_OK;
  }
  HRESULT Type(LONG id, IGraphicAttributeType** type) override {
    if (HRESULT hr = com::CheckOut(type); FAILED(hr)) return hr;
    const GraphicAttributeSpec* spec = FindAttribute(Derived::Attributes(), id);
    return spec ? MakeGraphicAttributeType(*spec, type) : E_INVALIDARG;
  }

 protected:
  // The attribute's current value as a number (sizes, angles, integers, booleans).
  double Number(LONG id) const {
    const GraphicAttributeSpec* spec = FindAttribute(Derived::Attributes(), id);
    if (spec->type == kAttributeSize || spec->type == kAttributeAngle)
      return this->template Get<double>(spec->name);
    return this->template Get<int32_t>(spec->name);
  }
  // The attribute's current object (colours, markers).
  template <class I>
  com::ComPtr<I> Object(LONG id) const {
    const GraphicAttributeSpec* spec = FindAttribute(Derived::Attributes(), id);
    const auto held = this->template Get<com::ComPtr<IUnknown>>(spec->name);
    return held ? held.template As<I>() : nullptr;
  }
};

}  // namespace display
