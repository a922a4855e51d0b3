// The symbol editors and the symbol selector on a style file's symbols, created by class
// identifier from the registry as the host application creates them.
#include <ostream>

#include "Commands.h"
#include "HostFailure.h"
#include "StyleFileSymbols.h"
#include "com/ClassRegistry.h"
#include "display/ChartInterfaces.h"
#include "display/SymbolCategories.h"
#include "symbology/framework/EditingInterfaces.h"
#include "symbology/framework/EditorClassIds.h"

namespace pagehost {
namespace {

// The editor's and selector's lists of symbol classes come from the symbol categories, which
// the host application registers as it is installed; registering again changes nothing.
template <class I>
com::ComPtr<I> CreateSymbolServerClass(const CLSID& clsid, const std::string& what) {
  display::RegisterSymbolCategories();
  com::ComPtr<I> object;
  const HRESULT hr = com::CreateObject(clsid, &object);
  if (hr == REGDB_E_CLASSNOTREG) throw NotRegistered(what, PALETTRA_PATH);
  if (FAILED(hr) || !object) throw HostFailure("cannot create the " + what);
  return object;
}

// Runs an editor's Edit on a copy of the item's symbol reference, seen as `Edited`; the edited
// symbol, or nothing when the person changed nothing.
template <class Editing, class Edited>
com::ComPtr<ISymbol> EditAs(Editing* editor, StyleGalleryItem* item, const std::string& what) {
  Edited* symbol = nullptr;
  StyleFileSymbols::SymbolOf(item).template As<Edited>().CopyTo(&symbol);
  VARIANT_BOOL changed = VARIANT_FALSE;
  const HRESULT hr = editor->Edit(&symbol, 0, &changed);
  com::ComPtr<Edited> edited;
  edited.Attach(symbol);
  if (FAILED(hr)) throw HostFailure("the " + what + " failed");
  if (changed == VARIANT_FALSE) return {};
  return edited.template As<ISymbol>();
}

}  // namespace

int RunSymbolEditor(const std::vector<std::string>& args, std::ostream& out) {
  StyleFileSymbols style(args[0]);
  const com::ComPtr<StyleGalleryItem> item = style.Item(args[1]);
  // A chart symbol opens in the chart symbol editor, as a host's chart renderer opens it.
  com::ComPtr<ISymbol> edited;
  if (StyleFileSymbols::SymbolOf(item.Get()).As<ChartSymbol>()) {
    const std::string what = "chart symbol editor";
    auto editor = CreateSymbolServerClass<chart_symbol_editor::SymbolEditing>(
        symbology::kClsidChartSymbolEditor, what);
    edited =
        EditAs<chart_symbol_editor::SymbolEditing, ChartSymbol>(editor.Get(), item.Get(), what);
  } else {
    const std::string what = "symbol property editor";
    auto editor =
        CreateSymbolServerClass<symbol_editor::SymbolEditing>(symbology::kClsidSymbolEditor, what);
    edited = EditAs<symbol_editor::SymbolEditing, ISymbol>(editor.Get(), item.Get(), what);
  }
  if (!edited) {
    out << "unchanged: " << args[1] << "\n";
    return 0;
  }
  style.Store(item.Get(), edited.Get());
  out << "stored: " << args[1] << " in " << style.Path() << "\n";
  return 0;
}

int RunSymbolSelector(const std::vector<std::string>& args, std::ostream& out) {
  StyleFileSymbols style(args[0]);
  com::ComPtr<StyleGalleryItem> item;
  if (args.size() > 1) {
    item = style.Item(args[1]);
  } else {
    const auto items = style.Items();
    if (items.empty()) throw HostFailure("the style file " + style.Path() + " holds no symbol");
    item = items.front();
  }
  auto selector = CreateSymbolServerClass<SymbolSelecting>(kSymbolSelectorClsid, "symbol selector");
  VARIANT_BOOL added = VARIANT_FALSE;
  if (FAILED(selector->AddSymbol(StyleFileSymbols::SymbolOf(item.Get()).Get(), &added)) || !added)
    throw HostFailure("the symbol selector refused the symbol \"" +
                      StyleFileSymbols::NameOf(item.Get()) + "\"");
  VARIANT_BOOL chosen = VARIANT_FALSE;
  if (FAILED(selector->SelectSymbol(0, &chosen))) throw HostFailure("the symbol selector failed");
  if (chosen == VARIANT_FALSE) {
    out << "nothing chosen\n";
    return 0;
  }
  com::ComPtr<ISymbol> symbol;
  selector->get_Symbol(0, symbol.ReleaseAndGetAddressOf());
  com::Bstr name;
  if (auto named = selector.As<SelectedItemName>()) named->get_Name(&name);
  out << "chosen: " << (name.str().empty() ? "(a symbol of no style item)" : name.str()) << "\n";
  if (args.size() > 1 && symbol) {
    style.Store(item.Get(), symbol.Get());
    out << "stored: " << args[1] << " in " << style.Path() << "\n";
  }
  return 0;
}

}  // namespace pagehost
