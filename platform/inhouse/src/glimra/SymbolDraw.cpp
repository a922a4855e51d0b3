#include "glimra/SymbolDraw.h"

#include "com/ComPtr.h"
#include "display/SymbolInterfaces.h"

namespace glimra {

HRESULT DrawSymbol(IUnknown* symbol, win::HDC dc, const win::RECT& rect, int32_t,
                   ITransformation* transformation) {
  if (!symbol) return E_POINTER;
  com::ComPtr<ISymbol> drawn;
  if (HRESULT hr = symbol->QueryInterface(ISymbol::kIid, drawn.ReleaseAndGetVoidAddress());
      FAILED(hr))
    return hr;
  return drawn->DrawInRectangle(dc, transformation, rect);
}

}  // namespace glimra
