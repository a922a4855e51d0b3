// The model's user-interface library: colour dialog, font list, symbol browser and symbol
// preview. What a person would choose in them (a colour, a font, a symbol) comes from the
// toolkit's user script as an outside editor's answer (ui::RunOutsideEditor) under the editor
// names below, so tests queue the choice and read back what was asked.
#pragma once

#include "com/Bstr.h"
#include "com/Guid.h"
#include "com/Types.h"
#include "com/Unknown.h"

struct IVxAttribute;

// A colour number is an OLE colour: red in the low byte, then green, then blue.
struct IVxColorDialog : IUnknown {
  COM_INTERFACE_ID("{6C2E41A0-3B7D-4E95-A1F8-2D9C5B0E7A31}");
  // Prepares the dialog; called once after creation, before the first Show.
  virtual HRESULT Initialize() = 0;
  // Lets the user pick a colour, starting from `seed` (-1: the current colour). E_UNEXPECTED
  // before Initialize.
  virtual HRESULT Show(LONG seed, VARIANT_BOOL fullOpen) = 0;
  // The colour the last Show chose, -1 when the user chose none.
  virtual HRESULT ChosenColor(LONG* color) = 0;
  // The current colour: the one put, or the one the last Show chose.
  virtual HRESULT Color(LONG* color) = 0;
  virtual HRESULT SetColor(LONG color) = 0;
  // Parts of the current colour, 0 to 255 each.
  virtual HRESULT Red(LONG* red) = 0;
  virtual HRESULT Green(LONG* green) = 0;
  virtual HRESULT Blue(LONG* blue) = 0;
};

// The font names of the schematic framework, numbered from 1. Every font list object sees the
// same names, so a font added through one is there for all.
struct IVxFontList : IUnknown {
  COM_INTERFACE_ID("{6C2E41A1-3B7D-4E95-A1F8-2D9C5B0E7A31}");
  virtual HRESULT Count(LONG* count) = 0;
  // The name of font `index` (1 to Count); E_INVALIDARG outside.
  virtual HRESULT FontName(LONG index, com::Bstr* name) = 0;
  // The number of the font of that name (exact); E_INVALIDARG when the list does not hold it.
  virtual HRESULT FontIndex(const com::Bstr& name, LONG* index) = 0;
  // Lets the user choose a font, starting from `current`: its number (the font is added when
  // new), or -1 when the user chose none.
  virtual HRESULT ChooseFont(const com::Bstr& current, LONG* index) = 0;
  // Adds a font (a name already held is not added twice) and gives its number.
  virtual HRESULT AddFont(const com::Bstr& name, LONG* index) = 0;
  // FontIndex, as the element type panel calls it.
  virtual HRESULT FontNumber(const com::Bstr& name, LONG* index) = 0;
};

struct IVxSymbolBrowser : IUnknown {
  COM_INTERFACE_ID("{6C2E41A2-3B7D-4E95-A1F8-2D9C5B0E7A31}");
  // Lets the user pick a symbol, starting from `current` in font `fontNumber`; `chosen` is true
  // when the user picked one.
  virtual HRESULT Browse(const com::Bstr& current, int16_t fontNumber, LONG flags,
                         VARIANT_BOOL* chosen) = 0;
  // The symbol the last successful Browse picked.
  virtual HRESULT ChosenSymbol(com::Bstr* name) = 0;
  // The font number and flags the last Browse was opened with (0 and 0 before the first);
  // headless, what the browser showed.
  virtual HRESULT LastBrowse(int16_t* fontNumber, LONG* flags) = 0;
  // The folder whose symbols it browses ("" until set).
  virtual HRESULT Folder(com::Bstr* folder) = 0;
  virtual HRESULT SetFolder(const com::Bstr& folder) = 0;
};

struct IVxSymbolPreview : IUnknown {
  COM_INTERFACE_ID("{6C2E41A3-3B7D-4E95-A1F8-2D9C5B0E7A31}");
  // Draws its previews into the window of that handle from now on.
  virtual HRESULT BindToWindow(LONG hWnd) = 0;
  virtual HRESULT BoundWindow(LONG* hWnd) = 0;
  // Draws the symbol of an element type, of one value of a property of an element type
  // (ShowPropertyValue in the effect windows), of a flag model or of a pattern model.
  virtual HRESULT ShowElementType(const com::Bstr& elementType) = 0;
  virtual HRESULT ShowPropertyLabel(const com::Bstr& elementType, const com::Bstr& property,
                                    const com::Bstr& value) = 0;
  virtual HRESULT ShowFlagModel(const com::Bstr& flagModel) = 0;
  virtual HRESULT ShowPatternModel(const com::Bstr& patternModel) = 0;
  // What the last Show drew ("ElementType <name>", "Property <type>.<property>=<value>",
  // "FlagModel <name>", "PatternModel <name>"), "" before the first; headless, the drawing.
  virtual HRESULT Shown(com::Bstr* subject) = 0;
};

// The events of a symbol editor, raised synchronously from inside Open.
struct IVxSymbolEditorEvents : IUnknown {
  COM_INTERFACE_ID("{6C2E41A4-3B7D-4E95-A1F8-2D9C5B0E7A31}");
  virtual HRESULT OnOpenEditor() = 0;
  virtual HRESULT OnCloseEditor() = 0;
  virtual HRESULT OnSaveSymbol(const com::Bstr& symbol) = 0;
};

// The symbol editor: a window in which the user edits a symbol of the project's library. The
// user's work is an outside editor's scripted answer under "VxSymbolEditor": accepted means
// saved under the answer's value as name (the symbol's own when empty; a blank one saves none).
// Unscripted on a display, a person edits the drawing in the symbol property editor the registry
// names ("ovraDisplayUI.SymbolEditor"), kept by name in the folder's "Symbols.style".
struct IVxSymbolEditor : IUnknown {
  COM_INTERFACE_ID("{6C2E41A5-3B7D-4E95-A1F8-2D9C5B0E7A31}");
  // Raises OnOpenEditor, OnSaveSymbol when the user saved, then OnCloseEditor.
  virtual HRESULT Open(const com::Bstr& symbol, LONG ownerWindow,
                       const com::Bstr& parentSymbol) = 0;
  // The folder whose symbols it edits ("" until set).
  virtual HRESULT Folder(com::Bstr* folder) = 0;
  virtual HRESULT SetFolder(const com::Bstr& folder) = 0;
};

// The attribute editor of property-set and function attributes. The user's work is an outside
// editor's scripted answer, under "VxQueryEditor" for a property-set attribute and
// "VxQueryEditorFunction" for a function attribute, whose effect stands for the edits. On a
// display a person edits the attribute's texts (type and field name; function name, attribute
// set and the parameters separated by commas) in a window (ui::EditorValues).
struct IVxQueryEditor : IUnknown {
  COM_INTERFACE_ID("{6C2E41A6-3B7D-4E95-A1F8-2D9C5B0E7A31}");
  // `changed` is true when the user confirmed a change.
  virtual HRESULT EditPropertySetAttribute(LONG parentWindow, IVxAttribute* attribute,
                                           VARIANT_BOOL* changed) = 0;
  virtual HRESULT EditFunctionAttribute(LONG parentWindow, IVxAttribute* attribute,
                                        VARIANT_BOOL* changed) = 0;
};

namespace schematic {

inline constexpr CLSID kClsidVxColorDialog =
    com::GuidLiteral("{6C2E41B0-3B7D-4E95-A1F8-2D9C5B0E7A31}");
inline constexpr CLSID kClsidVxFontList =
    com::GuidLiteral("{6C2E41B1-3B7D-4E95-A1F8-2D9C5B0E7A31}");
inline constexpr CLSID kClsidVxSymbolBrowser =
    com::GuidLiteral("{6C2E41B2-3B7D-4E95-A1F8-2D9C5B0E7A31}");
inline constexpr CLSID kClsidVxSymbolPreview =
    com::GuidLiteral("{6C2E41B3-3B7D-4E95-A1F8-2D9C5B0E7A31}");
inline constexpr CLSID kClsidVxSymbolEditor =
    com::GuidLiteral("{6C2E41B4-3B7D-4E95-A1F8-2D9C5B0E7A31}");
inline constexpr CLSID kClsidVxQueryEditor =
    com::GuidLiteral("{C9790FF0-8798-4814-B753-FA9FB104BED7}");

// The outside editor names under which the choices are scripted: the answer's value is the
// colour number as decimal text, the font name (the family on the first line of a font dialog's
// answer, before its size, weight, italic and character set lines), the symbol name, or the saved
// symbol's name.
inline constexpr const char* kColorDialogEditor = "VxColorDialog";
inline constexpr const char* kFontDialogEditor = "VxFontList";
inline constexpr const char* kSymbolBrowserEditor = "VxSymbolBrowser";
inline constexpr const char* kSymbolEditorEditor = "VxSymbolEditor";
inline constexpr const char* kQueryEditorEditor = "VxQueryEditor";
inline constexpr const char* kQueryEditorFunctionEditor = "VxQueryEditorFunction";

namespace testing {
// Empties the font names every font list shares.
void ClearFonts();
}  // namespace testing

}  // namespace schematic
