/*
 * Lets the user replace a symbol through the symbol selector. Edit offers the selector a clone of
 * the caller's symbol and swaps the caller's pointer only after a choice has produced a symbol;
 * until then the caller's symbol stays as it was.
 */
#include "com/OutParam.h"
#include "geometry/GeometryInterfaces.h"
#include "symbology/editors/EditorClasses.h"
#include "symbology/framework/RunningObject.h"

namespace symbology {

HRESULT DefaultLegendSymbolEditor::GetClassID(CLSID* clsid) {
  return com::Out(clsid, kClsid);
}

HRESULT DefaultLegendSymbolEditor::CanEdit(IUnknown* object, VARIANT_BOOL* canEdit) {
  if (!canEdit) return E_POINTER;
  *canEdit = VARIANT_FALSE;
  // The answer is already false here, so a null object gives a defined result along with the
  // error.
  if (!object) return E_POINTER;
  *canEdit = VARIANT_TRUE;
  return S_OK;
}

HRESULT DefaultLegendSymbolEditor::Edit(ISymbol** symbol, OLE_HANDLE parent,
                                        VARIANT_BOOL* changed) {
  if (!symbol || !changed) return E_POINTER;
  *changed = VARIANT_FALSE;
  // The selector gets a clone; none when the symbol cannot be cloned.
  com::ComPtr<ISymbol> working;
  if (com::ComPtr<IClone> original;
      *symbol && SUCCEEDED(com::QueryTo(*symbol, &original)) && original) {
    com::ComPtr<IClone> clone;
    if (SUCCEEDED(original->Clone(clone.ReleaseAndGetAddressOf())) && clone)
      com::QueryTo(clone.Get(), &working);
  }
  com::ComPtr<SymbolSelecting> selector;
  if (HRESULT hr = CreateRunningAs(kSymbolSelectorClsid, &selector); FAILED(hr)) return hr;
  if (!selector) return E_NOINTERFACE;
  VARIANT_BOOL added = VARIANT_FALSE;
  selector->AddSymbol(working.Get(), &added);
  // A selector that does not accept the symbol counts as no change, not as a failure.
  if (added == VARIANT_FALSE) return S_OK;
  VARIANT_BOOL chosen = VARIANT_FALSE;
  selector->SelectSymbol(parent, &chosen);
  if (chosen == VARIANT_FALSE) return S_OK;
  com::ComPtr<ISymbol> picked;
  selector->get_Symbol(0, picked.ReleaseAndGetAddressOf());
  // A choice without a symbol leaves the caller's.
  if (!picked) return S_OK;
  // The slot owns a reference: the old one is released, and Detach hands over the picked one
  // without another AddRef.
  if (*symbol) (*symbol)->Release();
  *symbol = picked.Detach();
  *changed = VARIANT_TRUE;
  return S_OK;
}

}  // namespace symbology
