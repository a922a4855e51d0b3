// PropertyObject: the one engine behind the display model's objects (symbols, colours, ...).
// A class is its CLSID, the interfaces it answers and typed properties with defaults, kept by
// name; sub-objects (colours, outlines, fonts, pictures) are held by reference.
//
// Every such object answers ObjectClone (platform/geometry's IClone), IPersistStream,
// PropertyTransfer, ObjectDisplayName and SymbolTypeIdentity:
// - Clone makes a new object of the class whose sub-objects are new objects too (sub-objects
//   answering IClone are cloned, fonts copied; pictures are shared, as nothing changes them),
//   so an editor working on a clone leaves the original as it was.
// - Assign takes the whole state of another object of the same class the same way; assigning
//   an object onto itself changes nothing.
// - IsEqual compares the class and every property, sub-objects by their own IsEqual (fonts by
//   IFont::IsEqual, pictures and others by identity).
// - Save writes every property, sub-objects with their class and their own state, fonts by
//   their description and bitmap pictures with their pixels; Load takes all or nothing.
//
// A class's members read and write through ReadValue/WriteValue and ReadObject/WriteObject,
// which the process-wide failure switch fails on demand by the member's name
// ("<Interface>.<Member>", e.g. "ILineSymbol.SetWidth"); DISPLAY_VALUE_MEMBERS and
// DISPLAY_OBJECT_MEMBERS write such a pair of members.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "com/Bstr.h"
#include "com/ClassIdentifier.h"
#include "com/ComPtr.h"
#include "com/FailureInjection.h"
#include "com/Object.h"
#include "com/OutParam.h"
#include "com/Persist.h"
#include "display/ObjectInterfaces.h"
#include "display/PropertyMacros.h"
#include "geometry/GeometryInterfaces.h"

namespace display {

using PropertyValue = std::variant<double, int32_t, std::string, com::ComPtr<IUnknown>>;
using Properties = std::map<std::string, PropertyValue, std::less<>>;

// The engine's view of one of its objects, for the engine alone (Clone, Assign, IsEqual,
// PropertyTransfer).
struct IPropertyObject : IUnknown {
  COM_INTERFACE_ID("{6C1E2B57-0F3A-4B8E-9D21-7A5C3E4F1B60}");
  virtual const CLSID& ClassId() const = 0;
  virtual Properties& Values() = 0;
};

// A copy of the properties whose sub-objects are new objects (see above); E_* when a
// sub-object fails to copy.
HRESULT CopyProperties(const Properties& from, Properties* into);
// A new object for a sub-object, as CopyProperties makes it.
HRESULT CopyObject(const com::ComPtr<IUnknown>& object, com::ComPtr<IUnknown>* copy);
// Whether both hold the same properties, sub-objects compared by their own equality.
HRESULT PropertiesEqual(const Properties& a, const Properties& b, bool* equal);
// The stream form of the properties (see above).
HRESULT SaveProperties(const Properties& values, IStream* stream);
HRESULT LoadProperties(IStream* stream, Properties* values);
// PropertyTransfer's two members over an object's properties; `self` is the receiver.
HRESULT TransferValue(IUnknown* self, const Properties& values, IUnknown* sample,
                      com::Variant* value);
HRESULT ApplyValue(Properties* values, const com::Variant& value);
// A new ClassIdentifier holding `clsid`.
HRESULT MakeTypeIdentity(REFCLSID clsid, IUnknown** identifier);

// The base of a property object class `Derived` (which declares kClsid, and kDisplayName or
// kDescription) answering `Interfaces`.
template <class Derived, class... Interfaces>
class PropertyObject
    : public com::ComObject<IClone, IPersistStream, IPropertyObject, PropertyTransfer,
                            ObjectDisplayName, SymbolTypeIdentity, Interfaces...> {
 public:
  // IClone.
  HRESULT Clone(IClone** copy) override {
    if (HRESULT hr = com::CheckOut(copy); FAILED(hr)) return hr;
    com::ComPtr<Derived> made;
    if (HRESULT hr = com::MakeObject(&made); FAILED(hr)) return hr;
    if (HRESULT hr = CopyProperties(values_, &made->values_); FAILED(hr)) return hr;
    return made->QueryInterface(IClone::kIid, reinterpret_cast<void**>(copy));
  }
  HRESULT Assign(IClone* source) override {
    com::ComPtr<IPropertyObject> from;
    if (HRESULT hr = SameClass(source, &from); FAILED(hr)) return hr;
    if (from.Get() == static_cast<IPropertyObject*>(this)) return S_OK;
    Properties copied;
    if (HRESULT hr = CopyProperties(from->Values(), &copied); FAILED(hr)) return hr;
    values_ = std::move(copied);
    dirty_ = true;
    return S_OK;
  }
  HRESULT IsEqual(IClone* other, VARIANT_BOOL* equal) override {
    if (HRESULT hr = com::CheckOut(equal); FAILED(hr)) return hr;
    *equal = VARIANT_FALSE;
    com::ComPtr<IPropertyObject> with;
    if (FAILED(SameClass(other, &with))) return other ? S_OK : E_POINTER;
    bool same = false;
    if (HRESULT hr = PropertiesEqual(values_, with->Values(), &same); FAILED(hr)) return hr;
    *equal = same ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT IsIdentical(IClone* other, VARIANT_BOOL* identical) override {
    if (HRESULT hr = com::CheckOut(identical); FAILED(hr)) return hr;
    *identical =
        com::IsSameObject(other, static_cast<IClone*>(this)) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  // IPersistStream.
  HRESULT GetClassID(CLSID* clsid) override { return com::Out(clsid, Derived::kClsid); }
  HRESULT IsDirty() override { return dirty_ ? S_OK : S_FALSE; }
  HRESULT Load(IStream* stream) override {
    Properties loaded;
    if (HRESULT hr = LoadProperties(stream, &loaded); FAILED(hr)) return hr;
    values_ = std::move(loaded);
    dirty_ = false;
    return S_OK;
  }
  HRESULT Save(IStream* stream, bool clearDirty) override {
    if (HRESULT hr = SaveProperties(values_, stream); FAILED(hr)) return hr;
    if (clearDirty) dirty_ = false;
    return S_OK;
  }
  HRESULT GetSizeMax(uint64_t* size) override {
    return com::Out(size, uint64_t{0});  // not known ahead: sub-objects write what they hold
  }
  // PropertyTransfer.
  HRESULT TransferValue(IUnknown* sample, com::Variant* value) override {
    return display::TransferValue(static_cast<IPropertyObject*>(this), values_, sample, value);
  }
  HRESULT ApplyValue(const com::Variant& value, LONG /*flags*/) override {
    const HRESULT hr = display::ApplyValue(&values_, value);
    if (hr == S_OK) dirty_ = true;
    return hr;
  }
  // ObjectDisplayName.
  HRESULT DisplayName(com::Bstr* name) override {
    if constexpr (requires { Derived::kDisplayName; })
      return com::Out(name, com::Bstr(Derived::kDisplayName));
    else if constexpr (requires { Derived::kDescription; })
      return com::Out(name, com::Bstr(Derived::kDescription));
    else
      return com::Out(name, com::Bstr(""));
  }
  // SymbolTypeIdentity.
  HRESULT TypeIdentity(IUnknown** identifier) override {
    return MakeTypeIdentity(Derived::kClsid, identifier);
  }
  // IPropertyObject.
  const CLSID& ClassId() const override { return Derived::kClsid; }
  Properties& Values() override { return values_; }

 protected:
  PropertyObject() = default;
  // A class puts every property's default in its constructor or FinalConstruct, so that
  // equality sees defaults as values.
  template <class T>
  T Get(std::string_view name) const {
    const auto it = values_.find(name);
    const T* value = it == values_.end() ? nullptr : std::get_if<T>(&it->second);
    return value ? *value : T{};
  }
  void Put(std::string_view name, PropertyValue value) {
    values_.insert_or_assign(std::string(name), std::move(value));
    dirty_ = true;
  }
  // For members that change Values() in place.
  void Changed() { dirty_ = true; }
  // A sub-object property as interface I (null when none is held).
  template <class I>
  HRESULT GetObject(std::string_view name, I** out) const {
    if (HRESULT hr = com::CheckOut(out); FAILED(hr)) return hr;
    const com::ComPtr<IUnknown> held = Get<com::ComPtr<IUnknown>>(name);
    return held ? held->QueryInterface(I::kIid, reinterpret_cast<void**>(out)) : S_OK;
  }
  HRESULT PutObject(std::string_view name, IUnknown* object) {
    Put(name, com::ComPtr<IUnknown>(object));
    return S_OK;
  }

  // Members: `operation` names the member for the failure switch. Values are double, LONG,
  // VARIANT_BOOL (kept as a LONG) or text.
  template <class T>
  HRESULT ReadValue(std::string_view operation, std::string_view name, T* out) const {
    if (!out) return E_POINTER;
    if (HRESULT hr = com::InjectedResult(operation); FAILED(hr)) return hr;
    if constexpr (std::is_same_v<T, com::Bstr>)
      *out = com::Bstr(Get<std::string>(name));
    else if constexpr (std::is_same_v<T, double>)
      *out = Get<double>(name);
    else
      *out = static_cast<T>(Get<int32_t>(name));
    return S_OK;
  }
  template <class T>
  HRESULT WriteValue(std::string_view operation, std::string_view name, const T& value) {
    if (HRESULT hr = com::InjectedResult(operation); FAILED(hr)) return hr;
    if constexpr (std::is_same_v<T, com::Bstr>)
      Put(name, value.str());
    else if constexpr (std::is_same_v<T, double>)
      Put(name, value);
    else
      Put(name, static_cast<int32_t>(value));
    return S_OK;
  }
  template <class I>
  HRESULT ReadObject(std::string_view operation, std::string_view name, I** out) const {
    if (HRESULT hr = com::CheckOut(out); FAILED(hr)) return hr;
    if (HRESULT hr = com::InjectedResult(operation); FAILED(hr)) return hr;
    return GetObject(name, out);
  }
  HRESULT WriteObject(std::string_view operation, std::string_view name, IUnknown* object) {
    if (HRESULT hr = com::InjectedResult(operation); FAILED(hr)) return hr;
    return PutObject(name, object);
  }

 private:
  HRESULT SameClass(IClone* object, com::ComPtr<IPropertyObject>* found) {
    if (!object) return E_POINTER;
    if (FAILED(object->QueryInterface(IPropertyObject::kIid, found->ReleaseAndGetVoidAddress())) ||
        (*found)->ClassId() != Derived::kClsid)
      return E_INVALIDARG;
    return S_OK;
  }

  Properties values_;
  bool dirty_ = false;
};

}  // namespace display
