// CSymbolEditor: the modal "Symbol Property Editor" (dialog 2068) that edits a marker, line or
// fill symbol made of layers on a clone: a preview, the "Layers" list, the "Type:" of the
// selected layer, the "Units:" and a tab for each page that applies to the selected layer. OK
// hands the clone back, its own colour and line width or marker size taken from its layers; a
// text symbol goes to the text symbol editor instead.
#pragma once

#include <array>
#include <string>

#include "com/ComPtr.h"
#include "display/SymbolInterfaces.h"
#include "geometry/GeometryInterfaces.h"
#include "morrow/Buttons.h"
#include "symbology/editors/EditorDialog.h"
#include "symbology/editors/EditorTypeList.h"
#include "symbology/editors/SymbolLayerList.h"
#include "symbology/framework/RadioPictures.h"
#include "win/Gdi.h"

namespace symbology {

class CSymbolEditor : public CEditorDialog {
 public:
  static constexpr win::UINT kDialog = 2068;

  // The template comes from the current module's resources.
  CSymbolEditor(bool readOnly, IUnknown* context, win::HWND parent);
  ~CSymbolEditor() override;

  // Edits a clone of `*symbol`; on OK `*symbol` is replaced by the edited clone and `*changed`
  // is VARIANT_TRUE. The caller's object is never changed.
  HRESULT EditSymbol(ISymbol** symbol, win::HWND parent, VARIANT_BOOL* changed,
                     VARIANT_BOOL showUnits);

  bool OnInitDialog() override;
  void OnOK() override;

  // The edited symbol (after wrapping into a layered symbol).
  ISymbol* EditedSymbol() const { return symbol_.Get(); }

 protected:
  void RedrawPreview() override;
  bool DrawEditorItem(const win::DRAWITEMSTRUCT& item) override;
  void OnDestroy() override;

 private:
  void MakeLayered();
  // The layered symbol's own colour (its top layer's) and line width or marker size (its
  // largest layer's), so that a reader of its kind's properties sees what the layers draw.
  void TakeOwnPropertiesFromLayers();
  HRESULT EditTextSymbol(ISymbol** symbol, win::HWND parent, VARIANT_BOOL* changed);
  void RebuildPages(int32_t layer);
  void CollectPages(IUnknown* layer, EditorPageArrays& arrays);
  void FillLayerList();
  void FillTypeList();
  void SelectLayerType(int32_t layer);
  void InitButtons();
  int32_t LayerCount() const;
  void AddLayerObject(IUnknown* layer);
  void DeleteLayerObject(IUnknown* layer);
  void MoveLayerObject(IUnknown* layer, int32_t index);
  void OnAddLayer();
  void OnRemoveLayer();
  void OnTypeChanged();
  void OnMoveLayer(int32_t step);
  void OnCopyLayer();
  void OnPasteLayer();
  void OnLayerSelected();

  com::ComPtr<IUnknown> context_;
  com::ComPtr<ISymbol> symbol_;
  com::ComPtr<LayeredMarkerSymbol> marker_;
  com::ComPtr<LayeredLineSymbol> line_;
  com::ComPtr<LayeredFillSymbol> fill_;
  com::ComPtr<IClone> copy_;
  bool jagged_ = false;
  win::HPEN crosshairPen_ = 0;
  int32_t shownLayer_ = 0;
  CSymbolLayerList layers_;
  EditorTypeList types_;
  // The layer buttons; the zoom buttons are the frame's.
  std::array<morrow::QwImageButton, 8> imageButtons_;
  // The crosshair and line sample buttons' pictures.
  RadioPictures samplePictures_;
};

}  // namespace symbology
