// Interfaces Palettra's pages, editors and symbol selector answer beside the page protocols:
// the display units of a page, its read-only state, a text's locked properties, the selector's
// symbols and the editors' edit calls.
#pragma once

#include "com/Bstr.h"
#include "com/Guid.h"
#include "com/Unknown.h"
#include "display/ChartInterfaces.h"
#include "display/SymbolEditing.h"
#include "display/SymbolInterfaces.h"
#include "display/TextInterfaces.h"

// The display units of every length a page shows, as unit codes (2 points, 1 inches,
// 7 millimetres, 8 centimetres).
struct PageUnits : IUnknown {
  COM_INTERFACE_ID("{CADC5D80-1D08-11D3-80CB-0080C79F0371}");
  virtual HRESULT put_Units(LONG units) = 0;
  virtual HRESULT get_Units(LONG* units) = 0;
};

struct EditorReadOnly : IUnknown {
  COM_INTERFACE_ID("{7A8753C4-77D8-4792-A45A-AD13A8E61933}");
  virtual HRESULT put_ReadOnly(VARIANT_BOOL readOnly) = 0;
  virtual HRESULT get_ReadOnly(VARIANT_BOOL* readOnly) = 0;
};

// Which properties of a text symbol its pages show locked (a text symbol editor hands it
// beside the symbol).
struct ReadOnlyTextProps : IUnknown {
  COM_INTERFACE_ID("{1E5069E6-BB13-4DA5-A1BF-1D00778F38FF}");
  virtual HRESULT put_AngleReadOnly(VARIANT_BOOL readOnly) = 0;
  virtual HRESULT get_AngleReadOnly(VARIANT_BOOL* readOnly) = 0;
  virtual HRESULT put_VerticalAlignmentReadOnly(VARIANT_BOOL readOnly) = 0;
  virtual HRESULT get_VerticalAlignmentReadOnly(VARIANT_BOOL* readOnly) = 0;
  virtual HRESULT put_HorizontalAlignmentReadOnly(VARIANT_BOOL readOnly) = 0;
  virtual HRESULT get_HorizontalAlignmentReadOnly(VARIANT_BOOL* readOnly) = 0;
  virtual HRESULT put_FlipAngleReadOnly(VARIANT_BOOL readOnly) = 0;
  virtual HRESULT get_FlipAngleReadOnly(VARIANT_BOOL* readOnly) = 0;
};

// The identity under which an editor or the selector hands back its context object; the object
// answers ReadOnlyTextProps beside it.
struct TextPropsFlags : IUnknown {
  COM_INTERFACE_ID("{BD4DEF1E-AB35-40CC-A0D4-5217A9A63AC8}");
};

// The object a caller wants every page of an editor to receive beside the edited symbol. The get
// answers the object's TextPropsFlags (null when it offers none).
struct EditorContext : IUnknown {
  COM_INTERFACE_ID("{1457982F-8788-4AF1-8FB6-CB2663D1AC76}");
  virtual HRESULT put_Context(IUnknown* context) = 0;
  virtual HRESULT get_Context(TextPropsFlags** context) = 0;
};

// The class of the symbol selector, which pages and editors create to choose a symbol.
inline constexpr CLSID kSymbolSelectorClsid =
    com::GuidLiteral("{D20B08DF-4FF4-11D2-AB02-00C04FA334B3}");

// The symbol selector as its callers drive it: symbols in, a modal choice, symbols out.
struct SymbolSelecting : IUnknown {
  COM_INTERFACE_ID("{72FC97D1-5009-11D2-AB03-00C04FA334B3}");
  virtual HRESULT AddSymbol(IUnknown* symbol, VARIANT_BOOL* added) = 0;
  virtual HRESULT get_Symbol(LONG index, ISymbol** symbol) = 0;
  virtual HRESULT SelectSymbol(OLE_HANDLE parent, VARIANT_BOOL* chosen) = 0;
};

// The object the selector hands to the symbol property editor's pages beside the symbol. The
// get answers the object's TextPropsFlags (null when none is held).
struct SelectorContext : IUnknown {
  COM_INTERFACE_ID("{A41B310B-8609-42B0-B756-CB6B7E11A471}");
  virtual HRESULT put_Context(IUnknown* context) = 0;
  virtual HRESULT get_Context(TextPropsFlags** context) = 0;
};

// The name of the style item the user chose last in the selector ("" when none).
struct SelectedItemName : IUnknown {
  COM_INTERFACE_ID("{78AD7632-1198-43A6-84E5-329566E1191C}");
  virtual HRESULT get_Name(com::Bstr* name) = 0;
};

// Each editor class answers a `SymbolEditing` of its own identifier and edit call, declared in
// the editor's namespace (the symbol property editor's where hosts meet it, in the display's).

namespace line_decoration_editor {

// The line decoration editor: the decoration is edited on a clone shown along `line` (none: a
// line of the editor's own); on a change the clone replaces `*decoration`.
struct SymbolEditing : IUnknown {
  COM_INTERFACE_ID("{8CFB7011-2B19-11D3-80E5-0080C79F0371}");
  // A title that is not empty replaces the dialog's caption.
  virtual HRESULT put_Title(const com::Bstr& title) = 0;
  virtual HRESULT get_Title(com::Bstr* title) = 0;
  virtual HRESULT put_ShowUnits(VARIANT_BOOL show) = 0;
  virtual HRESULT get_ShowUnits(VARIANT_BOOL* show) = 0;
  virtual HRESULT Edit(LineDecoration** decoration, ILineSymbol* line, OLE_HANDLE parent,
                       VARIANT_BOOL* changed) = 0;
};

}  // namespace line_decoration_editor

namespace text_background_editor {

// The Text Background Editor: edits a background shown behind the text it belongs to.
// `changed` is VARIANT_TRUE when `background` was replaced by the edited one.
struct SymbolEditing : IUnknown {
  COM_INTERFACE_ID("{C51A00E0-25C1-11D3-80DA-0080C79F0371}");
  virtual HRESULT put_Title(const com::Bstr& title) = 0;
  virtual HRESULT get_Title(com::Bstr* title) = 0;
  virtual HRESULT put_ShowUnits(VARIANT_BOOL show) = 0;
  virtual HRESULT get_ShowUnits(VARIANT_BOOL* show) = 0;
  virtual HRESULT Edit(TextBackground** background, ITextSymbol* text, OLE_HANDLE parent,
                       VARIANT_BOOL* changed) = 0;
};

}  // namespace text_background_editor

namespace text_symbol_editor {

// The text symbol editor: the text symbol is edited on a clone; on a change the clone replaces
// `*symbol`.
struct SymbolEditing : IUnknown {
  COM_INTERFACE_ID("{3214B540-280F-11D3-80DC-0080C79F0371}");
  // A title that is not empty replaces the dialog's caption.
  virtual HRESULT put_Title(const com::Bstr& title) = 0;
  virtual HRESULT get_Title(com::Bstr* title) = 0;
  virtual HRESULT put_ShowUnits(VARIANT_BOOL show) = 0;
  virtual HRESULT get_ShowUnits(VARIANT_BOOL* show) = 0;
  virtual HRESULT Edit(ITextSymbol** symbol, OLE_HANDLE parent, VARIANT_BOOL* changed) = 0;
};

}  // namespace text_symbol_editor

namespace chart_symbol_editor {

// The chart symbol editor: the chart is edited on a clone; on a change the clone replaces
// `*symbol`. The title starts as the editor's own caption.
struct SymbolEditing : IUnknown {
  COM_INTERFACE_ID("{901DB0F1-F538-11D3-8247-0080C79F0371}");
  // A title that is not empty replaces the dialog's caption.
  virtual HRESULT put_Title(const com::Bstr& title) = 0;
  virtual HRESULT get_Title(com::Bstr* title) = 0;
  virtual HRESULT put_ShowUnits(VARIANT_BOOL show) = 0;
  virtual HRESULT get_ShowUnits(VARIANT_BOOL* show) = 0;
  virtual HRESULT Edit(ChartSymbol** symbol, OLE_HANDLE parent, VARIANT_BOOL* changed) = 0;
};

}  // namespace chart_symbol_editor

// A legend's symbol editor: whether it edits an object, and the edit itself (the symbol
// replaced by one chosen in the symbol selector).
struct LegendSymbolEditing : IUnknown {
  COM_INTERFACE_ID("{A9CB7E80-2A5E-11D3-80E3-0080C79F0371}");
  virtual HRESULT CanEdit(IUnknown* object, VARIANT_BOOL* canEdit) = 0;
  virtual HRESULT Edit(ISymbol** symbol, OLE_HANDLE parent, VARIANT_BOOL* changed) = 0;
};
