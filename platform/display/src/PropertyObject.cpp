/*
 * Copies and compares whole property sets and makes the object that identifies a class. Plain
 * values are copied and compared directly, while sub-objects go through CopyObject and
 * ObjectsEqual, which try IClone first, then IFont, and otherwise fall back on the object itself.
 * A copied set therefore shares objects that offer neither interface with its source.
 */
#include "display/PropertyObject.h"

#include "com/OleFont.h"

namespace display {

// A clone, a font's copy, else the same object (pictures).
HRESULT CopyObject(const com::ComPtr<IUnknown>& object, com::ComPtr<IUnknown>* copy) {
  *copy = object;
  if (!object) return S_OK;
  if (com::ComPtr<IClone> clone; SUCCEEDED(object.As(&clone))) {
    com::ComPtr<IClone> made;
    if (HRESULT hr = clone->Clone(made.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
    *copy = made;
    return S_OK;
  }
  if (com::ComPtr<IFont> font; SUCCEEDED(object.As(&font))) {
    com::ComPtr<IFont> made;
    if (HRESULT hr = font->Clone(made.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
    // Held as the automation face the symbols hand out, as on Windows.
    com::ComPtr<IFontDisp> disp;
    if (HRESULT hr = made.As(&disp); FAILED(hr)) return hr;
    *copy = disp;
  }
  return S_OK;
}

namespace {

HRESULT ObjectsEqual(const com::ComPtr<IUnknown>& a, const com::ComPtr<IUnknown>& b, bool* equal) {
  *equal = com::IsSameObject(a.Get(), b.Get());
  // With a null on either side there is nothing further to ask, so the identity test decides.
  if (*equal || !a || !b) return S_OK;
  if (com::ComPtr<IClone> clone; SUCCEEDED(a.As(&clone))) {
    com::ComPtr<IClone> other;
    // A partner without the same interface is simply unequal, not an error.
    if (FAILED(b.As(&other))) return S_OK;
    VARIANT_BOOL same = VARIANT_FALSE;
    if (HRESULT hr = clone->IsEqual(other.Get(), &same); FAILED(hr)) return hr;
    *equal = same == VARIANT_TRUE;
    return S_OK;
  }
  if (com::ComPtr<IFont> font; SUCCEEDED(a.As(&font))) {
    com::ComPtr<IFont> other;
    if (FAILED(b.As(&other))) return S_OK;
    // IFont answers S_FALSE for a different font. That is a success code, so only S_OK may count
    // as equal.
    const HRESULT hr = font->IsEqual(other.Get());
    *equal = hr == S_OK;
    return FAILED(hr) ? hr : S_OK;
  }
  // Objects with neither interface are equal only when they are the same object.
  return S_OK;
}

}  // namespace

HRESULT CopyProperties(const Properties& from, Properties* into) {
  // Built aside and moved over at the end, so a failed copy leaves the target as it was.
  Properties copied;
  for (const auto& [name, value] : from) {
    const auto* object = std::get_if<com::ComPtr<IUnknown>>(&value);
    if (!object) {
      copied.emplace(name, value);
      continue;
    }
    com::ComPtr<IUnknown> copy;
    if (HRESULT hr = CopyObject(*object, &copy); FAILED(hr)) return hr;
    copied.emplace(name, std::move(copy));
  }
  *into = std::move(copied);
  return S_OK;
}

HRESULT PropertiesEqual(const Properties& a, const Properties& b, bool* equal) {
  *equal = a.size() == b.size();
  // Entries are paired by position, which relies on both sets iterating in the same name order.
  // The size test before it keeps the right side from running out.
  for (auto left = a.begin(), right = b.begin(); *equal && left != a.end(); ++left, ++right) {
    // The kind counts as well as the value: a double 1.0 and an int32_t 1 under the same name are
    // unequal.
    if (left->first != right->first || left->second.index() != right->second.index()) {
      *equal = false;
    } else if (const auto* object = std::get_if<com::ComPtr<IUnknown>>(&left->second)) {
      const auto& other = std::get<com::ComPtr<IUnknown>>(right->second);
      if (HRESULT hr = ObjectsEqual(*object, other, equal); FAILED(hr)) return hr;
    } else {
      *equal = left->second == right->second;
    }
  }
  return S_OK;
}

HRESULT MakeTypeIdentity(REFCLSID clsid, IUnknown** identifier) {
  if (HRESULT hr = com::CheckOut(identifier); FAILED(hr)) return hr;
  com::ComPtr<com::ClassIdentifier> made;
  if (HRESULT hr = com::MakeObject(&made); FAILED(hr)) return hr;
  if (HRESULT hr = made->SetGuid(clsid, 0); FAILED(hr)) return hr;
  // QueryInterface gives the caller a reference of its own, which keeps the object alive when
  // `made` lets go.
  return made->QueryInterface(IUnknown::kIid, reinterpret_cast<void**>(identifier));
}

}  // namespace display
