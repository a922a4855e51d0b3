// The selector's option panels of fill, line and marker symbols (templates 2070 to 2072); the
// text panel is TextOptionsPanel.h. Change kinds: fill 1 fill colour, 2 outline width,
// 3 outline colour; line 1 colour, 2 width; marker 1 colour, 2 size, 5 angle.
#pragma once

#include <optional>

#include "symbology/editors/SymbolOptionsPanel.h"

namespace symbology {

// Each value the panel edits is paired with a mixed flag of its own, so the symbols can differ in
// outline width while their fill colour still agrees.
class CFillOptionsPanel : public CSymbolOptionsPanel {
 public:
  explicit CFillOptionsPanel(SelectorSymbols& symbols);

  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& exchange) override;

  // Empty means no colour is held, which stays distinct from black, whose value is 0.
  std::optional<LONG> FillRgb() const { return fillRgb_; }
  // Starts at 0; the number alone cannot tell that the width is mixed, so read it with
  // OutlineWidthMixed().
  double OutlineWidth() const { return outlineWidth_; }
  bool OutlineWidthMixed() const { return outlineWidthMixed_; }

 protected:
  // `kind` counts within this panel only: 2 is the outline width here, but the size in the marker
  // panel.
  void ApplyToSymbol(IUnknown* symbol, int kind) override;
  void ReadFrom(IUnknown* symbol) override;
  // Returns nothing, so a difference found can only show through the panel's own state.
  void MarkDifferences(IUnknown* symbol, IUnknown* sample) override;
  void ClearMixed() override;

 private:
  morrow::QwColorButton fillColor_;
  morrow::QwColorButton outlineColor_;
  std::optional<LONG> fillRgb_;
  std::optional<LONG> outlineRgb_;
  double outlineWidth_ = 0;
  bool fillMixed_ = false;
  bool outlineMixed_ = false;
  bool outlineWidthMixed_ = false;
};

class CLineOptionsPanel : public CSymbolOptionsPanel {
 public:
  explicit CLineOptionsPanel(SelectorSymbols& symbols);

  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& exchange) override;

  double Width() const { return width_; }
  bool WidthMixed() const { return widthMixed_; }

 protected:
  // Only kinds 1 and 2 have a value here; a fill's kind 3 has no counterpart.
  void ApplyToSymbol(IUnknown* symbol, int kind) override;
  void ReadFrom(IUnknown* symbol) override;
  void MarkDifferences(IUnknown* symbol, IUnknown* sample) override;
  void ClearMixed() override;

 private:
  morrow::QwColorButton color_;
  std::optional<LONG> rgb_;
  double width_ = 0;
  bool colorMixed_ = false;
  bool widthMixed_ = false;
};

class CMarkerOptionsPanel : public CSymbolOptionsPanel {
 public:
  explicit CMarkerOptionsPanel(SelectorSymbols& symbols);

  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& exchange) override;
  // Of the three panels only this one overrides SetSymbols, so a change to the inherited version
  // may not reach markers unless this override calls it.
  void SetSymbols(ChangeSink sink, IUnknown* sample) override;

  double Size() const { return size_; }
  double Angle() const { return angle_; }
  bool AngleMixed() const { return angleMixed_; }

 protected:
  // The kinds have a gap: angle is 5, not 3, so they cannot serve as positions among the fields.
  void ApplyToSymbol(IUnknown* symbol, int kind) override;
  void ReadFrom(IUnknown* symbol) override;
  void MarkDifferences(IUnknown* symbol, IUnknown* sample) override;
  void ClearMixed() override;

 private:
  morrow::QwColorButton color_;
  std::optional<LONG> rgb_;
  double size_ = 0;
  double angle_ = 0;
  bool colorMixed_ = false;
  bool sizeMixed_ = false;
  bool angleMixed_ = false;
};

}  // namespace symbology
