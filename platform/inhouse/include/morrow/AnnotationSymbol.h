// QwAnnotationSymbol: draws the text symbols of a symbol collection as samples into owner-drawn
// items (previews, lists), each with a sample text of the caller's.
#pragma once

#include <map>
#include <string>

#include "com/ComPtr.h"
#include "display/SymbolCollection.h"
#include "display/TextInterfaces.h"
#include "win/Painting.h"

namespace morrow {

class QwAnnotationSymbol {
 public:
  // Takes the collection's text symbols as they are now: each is kept as a copy of its own, so
  // that a sample text never reaches the caller's symbol. Symbols of other kinds are left out.
  // E_POINTER for no collection.
  HRESULT UpdateSymbols(ISymbolCollection2* symbols);
  // Draws the text symbol of `id` with `text` into the item's device context: at the middle of
  // the item's rectangle when `centred`, else at its left edge, halfway down; `erase` first
  // fills the rectangle with the window colour. E_POINTER for no identifier, E_INVALIDARG for an
  // identifier the last UpdateSymbols did not take.
  HRESULT DrawSymbol(ISymbolIdentifier2* id, const win::DRAWITEMSTRUCT& item,
                     const std::string& text, bool erase, bool centred);

 private:
  std::map<LONG, com::ComPtr<ITextSymbol>> prepared_;  // by identifier
};

}  // namespace morrow
