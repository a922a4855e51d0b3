// CSymbolLayerList: the "Layers" list of the symbol property editor, one entry per layer of the
// edited layered marker, line or fill symbol (entry i is layer i): a check box that is the
// layer's visible flag, a thumbnail of the layer, and a column at the right edge whose lock icon
// is the layer's locked flag. A click changes the layer at once; a visibility change redraws the
// editor's preview.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "display/SymbolInterfaces.h"
#include "display/ViewInterfaces.h"
#include "ui/CheckListBox.h"
#include "win/Gdi.h"

namespace symbology {

class CSymbolLayerList : public ui::CheckListBox {
 public:
  // The width of the lock column at the right edge, in pixels.
  static constexpr int32_t kLockColumnWidth = 24;

  CSymbolLayerList(ui::Control& container, std::string name);
  ~CSymbolLayerList() override;

  // True when `symbol` is a layered marker, line or fill symbol.
  bool Bind(IUnknown* symbol, win::HWND preview);
  // Sets each entry's check to its layer's visible flag.
  void RefreshChecks();
  com::ComPtr<ISymbol> GetLayer(int32_t index) const;
  bool IsVisible(int32_t index) const;
  bool IsLocked(int32_t index) const;
  void ToggleVisible(int32_t index);
  void ToggleLock(int32_t index);

  void DrawItem(const win::DRAWITEMSTRUCT& item) override;
  void OnLButtonDown(win::UINT flags, win::POINT point) override;

 private:
  void DrawLockColumn(const win::DRAWITEMSTRUCT& item);
  // The flags interface of whichever layered interface is bound (null: none).
  template <class Flags>
  com::ComPtr<Flags> LayerFlags() const;
  void FreeDrawingObjects();

  com::ComPtr<LayeredMarkerSymbol> marker_;
  com::ComPtr<LayeredLineSymbol> line_;
  com::ComPtr<LayeredFillSymbol> fill_;
  com::ComPtr<ITransformation> transformation_;
  win::HWND preview_ = 0;
  win::HICON lockedIcon_ = 0;
  win::HICON unlockedIcon_ = 0;
  win::HBRUSH frameBrush_ = 0;
};

}  // namespace symbology
