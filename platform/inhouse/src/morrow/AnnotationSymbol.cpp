/*
 * Draws list items as samples of a collection's text symbols. UpdateSymbols has to run first: it
 * clones the text symbols with ids from 0 to count - 1, and DrawSymbol then looks up the clone by
 * id, gives it the item's text and draws it in the item's rectangle.
 */
#include "morrow/AnnotationSymbol.h"

#include "geometry/GeometryInterfaces.h"
#include "glimra/SymbolDraw.h"
#include "win/Gdi.h"

namespace morrow {

HRESULT QwAnnotationSymbol::UpdateSymbols(ISymbolCollection2* symbols) {
  if (!symbols) return E_POINTER;
  LONG count = 0;
  if (HRESULT hr = symbols->Count(&count); FAILED(hr)) return hr;
  std::map<LONG, com::ComPtr<ITextSymbol>> prepared;
  for (LONG id = 0; id < count; ++id) {
    com::ComPtr<ISymbol> symbol;
    if (HRESULT hr = symbols->SymbolById(id, symbol.ReleaseAndGetAddressOf()); FAILED(hr))
      return hr;
    com::ComPtr<IClone> original = symbol.As<IClone>();
    // Ids passed over here make DrawSymbol answer E_INVALIDARG.
    if (!symbol.As<ITextSymbol>() || !original) continue;
    com::ComPtr<IClone> copy;
    if (HRESULT hr = original->Clone(copy.ReleaseAndGetAddressOf()); FAILED(hr)) return hr;
    if (com::ComPtr<ITextSymbol> text = copy.As<ITextSymbol>()) prepared[id] = text;
  }
  // The new set replaces the old one only once the loop has finished, so a failure midway keeps
  // the earlier clones.
  prepared_ = std::move(prepared);
  return S_OK;
}

HRESULT QwAnnotationSymbol::DrawSymbol(ISymbolIdentifier2* id, const win::DRAWITEMSTRUCT& item,
                                       const std::string& text, bool erase, bool centred) {
  if (!id) return E_POINTER;
  LONG key = -1;
  if (HRESULT hr = id->ID(&key); FAILED(hr)) return hr;
  const auto found = prepared_.find(key);
  if (found == prepared_.end()) return E_INVALIDARG;
  const com::ComPtr<ITextSymbol>& symbol = found->second;
  if (HRESULT hr = symbol->SetText(com::Bstr(text)); FAILED(hr)) return hr;
  const win::RECT& rect = item.rcItem;
  if (erase) {
    const win::HBRUSH window = win::GetSysColorBrush(win::COLOR_WINDOW);
    win::FillRect(item.hDC, rect, window);
  }
  const int32_t middleY = rect.top + (rect.bottom - rect.top) / 2;
  int32_t x = rect.left + (rect.right - rect.left) / 2;
  // With left 10 and a text 40 pixels wide, x becomes 30, the middle of a text that starts at the
  // left edge.
  if (!centred) x = rect.left + win::GetTextExtent(item.hDC, text).cx / 2;
  return glimra::DrawTextSymbol(symbol.Get(), item.hDC, x, middleY, nullptr);
}

}  // namespace morrow
