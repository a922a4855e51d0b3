// The Character Marker page: a glyph of a font, its colour, size, angle, offsets and scales.
// It hosts the glyph picker over its frame and a list of font sizes shown in the page units.
#pragma once

#include <memory>

#include "display/SymbolInterfaces.h"
#include "morrow/FontSizesListCombo.h"
#include "morrow/SymbolPickerDlg.h"
#include "symbology/pages/SymbolDialogPageOf.h"
#include "tavik/ControlEditStr.h"
#include "win/Gdi.h"

namespace symbology {

class CCharacterMarkerPage final : public SymbolDialogPageOf<CharacterMarkerSymbol> {
 public:
  CCharacterMarkerPage();

  // The size list's smallest size, decimals and default sizes follow the units.
  void OnUnitsChanged() override;

  // Made at the first activation, gone with the window.
  morrow::QwSymbolPickerDlg* GlyphPicker() const { return picker_.get(); }
  const morrow::QwFontSizesListCombo& SizeList() const { return sizeList_; }

 protected:
  void ReadProperties() override;
  void WriteProperties() override;
  void ExchangeControls(ui::DataExchange& exchange) override;
  void PrepareControls() override;

 private:
  void PlaceGlyphPicker();
  void FillFontControls();
  void RefreshFontControls();
  void FitSizeToList();
  void SizeChosen();
  void CharacterChosen();
  void FontChosen();
  void WindowDestroyed();
  std::string PickerFontName() const;

  // The list's own refills and selections tell of changes too: only the user's are edits.
  class AdjustingSizes;
  bool adjustingSizes_ = false;

  double size_ = 0;
  LONG characterIndex_ = 0;
  double angle_ = 0;
  double xOffset_ = 0;
  double yOffset_ = 0;
  double xScale_ = 0;
  double yScale_ = 0;
  com::ComPtr<IColor> color_;
  win::LOGFONTW logFont_;
  morrow::QwColorButton colorButton_;
  morrow::QwFontSizesListCombo sizeList_;
  std::unique_ptr<morrow::QwSymbolPickerDlg> picker_;
  std::unique_ptr<tavik::ControlEditStr> editText_;
};

}  // namespace symbology
