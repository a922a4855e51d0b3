/*
 * Runs the symbol property editor on one drawing and stores the result in the library's style
 * file. The steps go from checks of folder and name, through creating the editor and finding the
 * kept drawing, to the edit itself and then Keep. Conditions the user can act on end in a message
 * box and an empty answer, while other COM failures are thrown to the caller.
 */
#include "LibrarySymbolWindow.h"

#include "LibraryStyleFile.h"
#include "com/ClassRegistry.h"
#include "com/ComError.h"
#include "display/ClassIds.h"
#include "display/SymbolCategories.h"
#include "display/SymbolEditing.h"
#include "ui/MessageBox.h"

namespace schematic {
namespace {

constexpr const char* kSymbolEditorTitle = "Symbol Editor";
constexpr const char* kNoLibraryFolderText =
    "The symbol's drawing is kept in the folder of the project's dataset file, and this dataset "
    "has none (it is on a server).";
constexpr const char* kNoSymbolNameText =
    "The symbol's drawing is kept under its name, and this symbol has none: type the Symbol Name, "
    "then edit its drawing.";
constexpr const char* kNoSymbolEditorText =
    "No symbol property editor is registered: register Palettra (regsvr) to edit the symbol's "
    "drawing.";

// Runs `work` on the library's style file; where it fails, a box says which file and why.
template <class Work>
bool SaysFailure(Work work) {
  // Returns false after showing the box, so the caller can stop. Only com::ComError is caught; the
  // blank name that Keep would refuse differently is ruled out before this is used.
  try {
    work();
    return true;
  } catch (const com::ComError& error) {
    ui::MsgBox(error.Description(), ui::vbExclamation, kSymbolEditorTitle);
    return false;
  }
}

}  // namespace

ui::EditorAnswer EditLibrarySymbolDrawing(const std::string& folder, const std::string& symbol,
                                          const std::string& parent, ui::WindowHandle owner) {
  if (folder.empty()) {
    ui::MsgBox(kNoLibraryFolderText, ui::vbInformation, kSymbolEditorTitle);
    return {};
  }
  if (IsBlankSymbolName(symbol)) {
    ui::MsgBox(kNoSymbolNameText, ui::vbExclamation, kSymbolEditorTitle);
    return {};
  }
  // The editor's lists of symbol classes come from the symbol categories, which a host registers
  // as it is installed; registering again changes nothing.
  display::RegisterSymbolCategories();
  com::ComPtr<symbol_editor::SymbolEditing> editor;
  // The editor is created before the style file is opened, so without a registered editor the file
  // is not even read.
  if (FAILED(com::CreateObject(symbol_editor::kSymbolEditorProgId, &editor))) {
    ui::MsgBox(kNoSymbolEditorText, ui::vbInformation, kSymbolEditorTitle);
    return {};
  }
  // A sub symbol's drawing is kept under its parent's name and its own.
  const std::string itemName = parent.empty() ? symbol : parent + "\\" + symbol;
  const LibraryStyleFile library(folder);
  com::ComPtr<StyleGalleryItem> item;
  // The item is kept for later: Keep updates this same item if there is one and adds a new one if
  // it stays null.
  if (!SaysFailure([&] { item = library.Find(itemName); })) return {};
  com::ComPtr<ISymbol> drawing;
  if (item) {
    com::ComPtr<IUnknown> object;
    com::ThrowIfFailed(item->Item(object.ReleaseAndGetAddressOf()));
    drawing = object.As<ISymbol>();
  } else {
    // Nothing is written for this starting marker unless the editor reports a change.
    com::ThrowIfFailed(com::CreateObject(display::kClsidSimpleMarkerSymbol, &drawing));
  }
  com::ThrowIfFailed(editor->put_Title(com::Bstr("Symbol Editor - " + itemName)));
  ISymbol* edited = nullptr;
  // The editor takes the address of a raw pointer and may put another symbol there. CopyTo gives
  // that pointer a reference of its own, apart from the one `drawing` holds.
  drawing.CopyTo(&edited);
  VARIANT_BOOL changed = VARIANT_FALSE;
  const HRESULT hr = editor->Edit(&edited, static_cast<OLE_HANDLE>(owner), &changed);
  com::ComPtr<ISymbol> result;
  // Takes over whatever pointer the editor left, before the result is checked, so the reference is
  // released even when Edit failed.
  result.Attach(edited);
  com::ThrowIfFailed(hr);
  ui::EditorAnswer answer;
  answer.accepted = changed != VARIANT_FALSE;
  if (answer.accepted) {
    // If storing fails, the answer is empty and not accepted, although the user did change the
    // drawing.
    if (!SaysFailure([&] { library.Keep(item.Get(), itemName, result.Get()); })) return {};
    // The answer carries the plain name, not the stored one: for parent "Pump" and symbol "Valve"
    // the item is "Pump\Valve" and the answer is "Valve".
    answer.value = symbol;
  }
  return answer;
}

}  // namespace schematic
