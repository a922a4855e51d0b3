/*
 * Runs one symbol choice and keeps its outcome for later reads. Browse takes an answer from
 * RunOutsideEditor, and ChosenSymbol and LastBrowse then report from the fields it filled.
 * SetFolder has to come before Browse for the window to list that folder's symbols.
 */
#include "VxSymbolBrowser.h"

#include <optional>

#include "Member.h"
#include "SymbolBrowserWindow.h"
#include "ui/CommonDialog.h"

namespace schematic {

HRESULT VxSymbolBrowser::Browse(const com::Bstr& current, int16_t fontNumber, LONG flags,
                                VARIANT_BOOL* chosen) {
  return Member("IVxSymbolBrowser.Browse", [&] {
    com::RequireOut(chosen);
    // Stored before the editor runs, so LastBrowse reports this call's values even when the choice
    // is cancelled.
    fontNumber_ = fontNumber;
    flags_ = flags;
    // On a display a person picks among the library folder's symbols, or types a name.
    ui::EditorInputs inputs;
    inputs.window = [&](ui::WindowHandle owner) -> std::optional<ui::EditorAnswer> {
      return BrowseLibrarySymbols(folder_, current.str(), owner);
    };
    ui::EditorAnswer answer = ui::RunOutsideEditor(kSymbolBrowserEditor, current.str(), 0, inputs);
    *chosen = answer.accepted ? VARIANT_TRUE : VARIANT_FALSE;
    // A cancelled browse keeps the earlier choice: after accepting "A" and then cancelling, chosen
    // is false but ChosenSymbol still gives "A".
    if (answer.accepted) chosen_ = answer.value;
  });
}

HRESULT VxSymbolBrowser::ChosenSymbol(com::Bstr* name) {
  return Member("IVxSymbolBrowser.ChosenSymbol", [&] {
    com::RequireOut(name);
    *name = chosen_;
  });
}

HRESULT VxSymbolBrowser::LastBrowse(int16_t* fontNumber, LONG* flags) {
  return Member("IVxSymbolBrowser.LastBrowse", [&] {
    com::RequireOut(fontNumber);
    com::RequireOut(flags);
    *fontNumber = fontNumber_;
    *flags = flags_;
  });
}

HRESULT VxSymbolBrowser::Folder(com::Bstr* folder) {
  return Member("IVxSymbolBrowser.Folder", [&] {
    com::RequireOut(folder);
    *folder = folder_;
  });
}

HRESULT VxSymbolBrowser::SetFolder(const com::Bstr& folder) {
  return Member("IVxSymbolBrowser.SetFolder", [&] { folder_ = folder.str(); });
}

}  // namespace schematic
