// PropertyObject: the one engine behind the display model's objects (symbols, colours, ...).
// A class is its CLSID, the interfaces it answers and typed properties with defaults, kept by
// name; sub-objects (colours, outlines, fonts, pictures) are held by reference.
//
// Every such object answers ObjectClone (platform/geometry's IClone) and IPersist:
// - Clone makes a new object of the class whose sub-objects are new objects too (sub-objects
//   answering IClone are cloned, fonts copied; pictures are shared, as nothing changes them),
//   so an editor working on a clone leaves the original as it was.
// - Assign takes the whole state of another object of the same class the same way; assigning
//   an object onto itself changes nothing.
// - IsEqual compares the class and every property, sub-objects by their own IsEqual (fonts by
//   IFont::IsEqual, pictures and others by identity).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "com/ComPtr.h"
#include "com/Object.h"
#include "com/OutParam.h"
#include "com/Persist.h"
#include "geometry/GeometryInterfaces.h"

namespace display {

using PropertyValue = std::variant<double, int32_t, std::string, com::ComPtr<IUnknown>>;
using Properties = std::map<std::string, PropertyValue, std::less<>>;

// The engine's view of one of its objects, for the engine alone (Clone, Assign, IsEqual).
struct IPropertyObject : IUnknown {
  COM_INTERFACE_ID("{6C1E2B57-0F3A-4B8E-9D21-7A5C3E4F1B60}");
  virtual const CLSID& ClassId() const = 0;
  virtual Properties& Values() = 0;
};

// A copy of the properties whose sub-objects are new objects (see above); E_* when a
// sub-object fails to copy.
HRESULT CopyProperties(const Properties& from, Properties* into);
// Whether both hold the same properties, sub-objects compared by their own equality.
HRESULT PropertiesEqual(const Properties& a, const Properties& b, bool* equal);

// The base of a property object class `Derived` (which declares kClsid) answering `Interfaces`.
template <class Derived, class... Interfaces>
class PropertyObject : public com::ComObject<IClone, IPersist, IPropertyObject, Interfaces...> {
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
  // IPersist.
  HRESULT GetClassID(CLSID* clsid) override { return com::Out(clsid, Derived::kClsid); }
  // IPropertyObject.
  const CLSID& ClassId() const override { return Derived::kClsid; }
  Properties& Values() override { return values_; }

 protected:
  PropertyObject() = default;
  // The classes' members read and write their properties through these; a class puts every
  // property's default in its constructor, so that equality sees defaults as values.
  template <class T>
  T Get(std::string_view name) const {
    const auto it = values_.find(name);
    const T* value = it == values_.end() ? nullptr : std::get_if<T>(&it->second);
    return value ? *value : T{};
  }
  void Put(std::string_view name, PropertyValue value) {
    values_.insert_or_assign(std::string(name), std::move(value));
  }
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

 private:
  HRESULT SameClass(IClone* object, com::ComPtr<IPropertyObject>* found) {
    if (!object) return E_POINTER;
    if (FAILED(object->QueryInterface(IPropertyObject::kIid, found->ReleaseAndGetVoidAddress())) ||
        (*found)->ClassId() != Derived::kClsid)
      return E_INVALIDARG;
    return S_OK;
  }

  Properties values_;
};

}  // namespace display
