// CTextOptionsPanel: the selector's option panel of text symbols (template 2073): colour, font,
// size, the four style buttons with their tips and the CJK orientation box. Change kinds:
// 1 colour, 2 size, 4 font name, 6 bold, 7 italic, 8 underline, 9 strikethrough, 10 CJK
// orientation. The sizes the symbols had when the panel was made are kept: emptying the size
// box gives them back.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "com/OleFont.h"
#include "morrow/Buttons.h"
#include "morrow/FontSizesListCombo.h"
#include "morrow/FontsListCombo.h"
#include "symbology/editors/SymbolOptionsPanel.h"
#include "tavik/ControlEditStr.h"
#include "ui/ToolTip.h"

namespace symbology {

class CTextOptionsPanel : public CSymbolOptionsPanel {
 public:
  static constexpr size_t kStyleCount = 4;  // bold, italic, underline, strikethrough

  explicit CTextOptionsPanel(SelectorSymbols& symbols);

  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& exchange) override;
  void SetSymbols(ChangeSink sink, IUnknown* sample) override;

  double PanelSize() const { return size_; }
  bool SizeMixed() const { return sizeMixed_; }
  bool StyleMixed(size_t style) const { return styleMixed_[style]; }

 protected:
  void ApplyToSymbol(IUnknown* symbol, int kind) override;
  void ReadFrom(IUnknown* symbol) override;
  void MarkDifferences(IUnknown* symbol, IUnknown* sample) override;
  void ClearMixed() override;

 private:
  void PrepareControls();
  void OnStyleClicked(size_t style);
  void OnCjkClicked();
  void OnFontChanged();
  void OnSizeChanged();
  void RestoreSizes();
  void ShowSize();
  bool SizeBoxHoldsSize() const;
  void OnDestroy();

  morrow::QwColorButton color_;
  morrow::QwFontsListCombo fontList_;
  morrow::QwFontSizesListCombo sizeList_;
  std::array<morrow::QwImageButton, kStyleCount> styleButtons_;
  std::unique_ptr<ui::ToolTip> styleTips_;
  std::unique_ptr<tavik::ControlEditStr> sizeEditStr_;

  com::ComPtr<IFont> font_;  // a copy of a text symbol's font
  std::optional<LONG> rgb_;
  double size_ = 0;
  std::array<int, kStyleCount> styles_{};
  int cjk_ = 0;
  bool colorMixed_ = false;
  bool nameMixed_ = false;
  bool sizeMixed_ = false;
  std::array<bool, kStyleCount> styleMixed_{};
  bool cjkMixed_ = false;

  std::vector<double> keptSizes_;
  double sampleSize_ = 10.0;
  bool sizesOverwritten_ = false;
};

}  // namespace symbology
