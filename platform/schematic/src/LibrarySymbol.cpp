/*
 * Implements a library symbol that owns its sub symbols, which are library symbols themselves, so
 * nesting can go deeper. New ones enter through CreateSubSymbol, which keeps names unique among
 * siblings, and SubSymbols hands them out as a list.
 */
#include "LibrarySymbol.h"

#include <algorithm>

#include "ListClasses.h"
#include "Member.h"
#include "schematic/Errors.h"
#include "win/Text.h"

namespace schematic {

HRESULT LibrarySymbol::Name(com::Bstr* name) {
  return Member("IVxLibrarySymbol.Name", [&] { PutText(name, name_); });
}

HRESULT LibrarySymbol::SubSymbols(IVxSubSymbolList** subSymbols) {
  return Member("IVxLibrarySymbol.SubSymbols",
                [&] { HandOutList<VxSubSymbolList>(subSymbols_, subSymbols); });
}

HRESULT LibrarySymbol::CreateSubSymbol(const com::Bstr& name, IVxLibrarySymbol** subSymbol) {
  return Member("IVxLibrarySymbol.CreateSubSymbol", [&] {
    CheckName(name);
    // Case is ignored and only this symbol's direct children are compared, so "Valve" blocks
    // "VALVE" here but not under another symbol.
    bool taken = std::any_of(subSymbols_.begin(), subSymbols_.end(), [&](const auto& s) {
      return win::EqualsNoCase(s->NameText(), name.str());
    });
    if (taken) Refuse(kVxNameRefused, "A sub symbol named '" + name.str() + "' exists already.");
    com::ComPtr<LibrarySymbol> made;
    com::ThrowIfFailed(com::MakeObject(&made, name.str()));
    subSymbols_.push_back(made);
    // The out parameter is optional: with null the sub symbol is still created and kept.
    if (subSymbol) PutObject(subSymbol, made);
  });
}

}  // namespace schematic
