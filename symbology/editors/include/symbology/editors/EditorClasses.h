// The editor classes of Palettra's object map: hosts create them by class identifier, set their
// title, units switch, read-only switch and context, and call Edit, which runs the editor's
// modal dialog on a clone and hands the clone back when the user confirms.
#pragma once

#include <vector>

#include "com/Guid.h"
#include "symbology/editors/EditorClassMembers.h"
#include "symbology/framework/EditingInterfaces.h"
#include "symbology/framework/EditorClassIds.h"
#include "symbology/framework/ObjectMap.h"
#include "symbology/framework/ObjectRoot.h"

namespace symbology {

// The symbol property editor (CSymbolEditor).
class SymbolEditor
    : public WithEditorReadOnly<WithEditorContext<WithEditorSettings<
          ObjectRoot<symbol_editor::SymbolEditing, EditorContext, EditorReadOnly>>>> {
 public:
  static constexpr GUID kClsid = kClsidSymbolEditor;

  const char* GetClassName() const override { return "SymbolEditor"; }
  HRESULT GetClassID(CLSID* clsid) override;
  HRESULT Edit(ISymbol** symbol, OLE_HANDLE parent, VARIANT_BOOL* changed) override;
};

// The text symbol editor (CTextSymbolEditor).
class TextSymbolEditor
    : public WithEditorReadOnly<WithEditorContext<WithEditorSettings<
          ObjectRoot<text_symbol_editor::SymbolEditing, EditorContext, EditorReadOnly>>>> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{95CF95D0-2819-11D3-80DC-0080C79F0371}");

  const char* GetClassName() const override { return "TextSymbolEditor"; }
  HRESULT GetClassID(CLSID* clsid) override;
  HRESULT Edit(ITextSymbol** symbol, OLE_HANDLE parent, VARIANT_BOOL* changed) override;
};

// The text background editor (CTextBackgroundEditor).
class TextBackgroundEditor
    : public WithEditorReadOnly<
          WithEditorSettings<ObjectRoot<text_background_editor::SymbolEditing, EditorReadOnly>>> {
 public:
  static constexpr GUID kClsid = kClsidTextBackgroundEditor;

  const char* GetClassName() const override { return "TextBackgroundEditor"; }
  HRESULT GetClassID(CLSID* clsid) override;
  HRESULT Edit(TextBackground** background, ITextSymbol* text, OLE_HANDLE parent,
               VARIANT_BOOL* changed) override;
};

// The chart symbol editor (CChartSymbolEditor); its title starts as string 2087 "Chart Symbol
// Editor".
class ChartSymbolEditor
    : public WithEditorSettings<ObjectRoot<chart_symbol_editor::SymbolEditing>> {
 public:
  static constexpr GUID kClsid = kClsidChartSymbolEditor;

  ChartSymbolEditor();
  const char* GetClassName() const override { return "ChartSymbolEditor"; }
  HRESULT GetClassID(CLSID* clsid) override;
  HRESULT Edit(ChartSymbol** symbol, OLE_HANDLE parent, VARIANT_BOOL* changed) override;
};

// A legend's symbol replaced by one chosen in the symbol selector.
class DefaultLegendSymbolEditor : public ObjectRoot<LegendSymbolEditing> {
 public:
  static constexpr GUID kClsid = com::GuidLiteral("{3CBDAC60-2A5F-11D3-80E3-0080C79F0371}");

  const char* GetClassName() const override { return "DefaultLegendSymbolEditor"; }
  HRESULT GetClassID(CLSID* clsid) override;
  // Any object can be edited.
  HRESULT CanEdit(IUnknown* object, VARIANT_BOOL* canEdit) override;
  HRESULT Edit(ISymbol** symbol, OLE_HANDLE parent, VARIANT_BOOL* changed) override;
};

// The line decoration editor (CLineDecorationEditor).
class LineDecorationEditor
    : public WithEditorSettings<ObjectRoot<line_decoration_editor::SymbolEditing>> {
 public:
  static constexpr GUID kClsid = kClsidLineDecorationEditor;

  const char* GetClassName() const override { return "LineDecorationEditor"; }
  HRESULT GetClassID(CLSID* clsid) override;
  HRESULT Edit(LineDecoration** decoration, ILineSymbol* line, OLE_HANDLE parent,
               VARIANT_BOOL* changed) override;
};

// Object map rows of the editor classes, in order, ahead of the page classes.
std::vector<ObjectMapEntry> EditorClassRows();

}  // namespace symbology
