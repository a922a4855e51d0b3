// What every editor's edit does with its arguments before the dialog opens and after OK.
#pragma once

#include "com/ComPtr.h"
#include "geometry/GeometryInterfaces.h"

namespace symbology {

// E_POINTER for no out flag (nothing is written) or no in/out pointer, E_INVALIDARG for no
// object in it; the flag is false from here on.
template <class I>
HRESULT CheckEditArguments(I** object, VARIANT_BOOL* changed) {
  if (!changed) return E_POINTER;
  *changed = VARIANT_FALSE;
  if (!object) return E_POINTER;
  if (!*object) return E_INVALIDARG;
  return S_OK;
}

// A clone of `object` through its ObjectClone, held as `I`; E_INVALIDARG when it has no
// ObjectClone or gives no clone.
template <class I>
HRESULT CloneForEditing(IUnknown* object, com::ComPtr<I>* clone) {
  com::ComPtr<IClone> original;
  if (FAILED(com::QueryTo(object, &original)) || !original) return E_INVALIDARG;
  com::ComPtr<IClone> copy;
  if (FAILED(original->Clone(copy.ReleaseAndGetAddressOf())) || !copy) return E_INVALIDARG;
  com::QueryTo(copy.Get(), clone);
  return S_OK;
}

// OK: the caller's object is let go and replaced by the edited one; the flag is true.
template <class I, class Edited>
void HandBack(I** object, const com::ComPtr<Edited>& edited, VARIANT_BOOL* changed) {
  com::ComPtr<I> handed;
  com::QueryTo(edited.Get(), &handed);
  (*object)->Release();
  *object = handed.Detach();
  *changed = VARIANT_TRUE;
}

}  // namespace symbology
