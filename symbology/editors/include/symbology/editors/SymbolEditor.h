// CSymbolEditor: the modal "Symbol Property Editor" (dialog 2068) that edits a marker, line or
// fill symbol made of layers on a clone: a preview, the "Layers" list, the "Type:" of the
// selected layer, the "Units:" and a tab for each page that applies to the selected layer. OK
// hands the clone back; a text symbol goes to the text symbol editor instead.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "com/ClassIdentifier.h"
#include "com/ComPtr.h"
#include "display/SymbolInterfaces.h"
#include "display/ViewInterfaces.h"
#include "geometry/GeometryInterfaces.h"
#include "morrow/Buttons.h"
#include "morrow/HelpDialog.h"
#include "symbology/editors/EditorPageHost.h"
#include "symbology/editors/EditorPageSink.h"
#include "symbology/editors/EditorTabs.h"
#include "symbology/editors/EditorUnits.h"
#include "symbology/editors/EditorZoom.h"
#include "symbology/editors/SymbolLayerList.h"
#include "win/Gdi.h"

namespace symbology {

class CSymbolEditor : public morrow::CHelpDialog {
 public:
  static constexpr win::UINT kDialog = 2068;

  // The template comes from the current module's resources.
  CSymbolEditor(bool readOnly, IUnknown* context, win::HWND parent);
  ~CSymbolEditor() override;

  // Replaces the caption when not empty.
  void SetTitle(std::string title) { title_ = std::move(title); }

  // Edits a clone of `*symbol`; on OK `*symbol` is replaced by the edited clone and `*changed`
  // is VARIANT_TRUE. The caller's object is never changed.
  HRESULT EditSymbol(ISymbol** symbol, win::HWND parent, VARIANT_BOOL* changed,
                     VARIANT_BOOL showUnits);

  bool OnInitDialog() override;
  void OnOK() override;

  // The edited symbol (after wrapping into a layered symbol).
  ISymbol* EditedSymbol() const { return symbol_.Get(); }
  // The preview's transformation, which the zoom changes.
  IDisplayTransformation* PreviewTransformation() const { return transformation_.Get(); }

 protected:
  void OnHelpInfo(const win::HELPINFO& info) override;
  void OnContextMenu(win::HWND window, win::POINT point) override;

 private:
  void MakeLayered();
  HRESULT EditTextSymbol(ISymbol** symbol, win::HWND parent, VARIANT_BOOL* changed);
  void InitUnits();
  void RebuildPages(int32_t layer);
  void CollectPages(IUnknown* layer, EditorPageArrays& arrays);
  void FillLayerList();
  void FillTypeList();
  void SelectLayerType(int32_t layer);
  void InitButtons();
  void SetZoom(int32_t index);
  int32_t LayerCount() const;
  void AddLayerObject(IUnknown* layer);
  void DeleteLayerObject(IUnknown* layer);
  void MoveLayerObject(IUnknown* layer, int32_t index);
  // Selects an entry of the layer list or the Type list by code, unheard by the handlers.
  void SelectEntry(ui::ListControl& list, int32_t index);
  com::ComPtr<ISymbol> CreateChosenType();
  void OnAddLayer();
  void OnRemoveLayer();
  void OnTypeChanged();
  void OnMoveLayer(int32_t step);
  void OnCopyLayer();
  void OnPasteLayer();
  void OnLayerSelected();
  void OnDestroy();
  void RedrawPreview();
  void DrawPreview(const win::DRAWITEMSTRUCT& item);
  bool InPageHost(win::POINT screenPoint) const;

  com::ComPtr<IUnknown> context_;
  std::string title_;
  bool showUnits_ = true;
  com::ComPtr<ISymbol> symbol_;
  com::ComPtr<LayeredMarkerSymbol> marker_;
  com::ComPtr<LayeredLineSymbol> line_;
  com::ComPtr<LayeredFillSymbol> fill_;
  com::ComPtr<IClone> copy_;
  com::ComPtr<IDisplayTransformation> transformation_;
  bool jagged_ = false;
  win::HPEN crosshairPen_ = 0;
  int32_t shownLayer_ = 0;
  bool quiet_ = false;
  EditorUnits units_{"SymbolEditor"};
  EditorZoom zoom_;
  CEditorPageHost host_;
  EditorTabs tabs_;
  CSymbolLayerList layers_;
  std::vector<com::ComPtr<IUID>> typeIds_;
  std::array<morrow::QwImageButton, 11> imageButtons_;
  com::ComPtr<EditorPageSink> site_;
};

}  // namespace symbology
