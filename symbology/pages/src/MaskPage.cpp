// The Mask page: the halo of a text or marker, its style, size and fill symbol.
#include "FieldRanges.h"
#include "display/RgbColor.h"
#include "display/SimpleSymbols.h"
#include "display/TextInterfaces.h"
#include "quenta/DialogControls.h"
#include "symbology/framework/RunningObject.h"
#include "symbology/pages/SymbolDialogPageOf.h"
#include "symbology/pages/TextBackgroundPageIds.h"
#include "symbology/pages/TextBackgroundPages.h"
#include "ui/OptionButton.h"

namespace symbology {

// The page edits copies of the mask's style, size and symbol, which ReadProperties takes from the
// mask and WriteProperties puts back together. Unlike the size, the style does not pass through
// ExchangeControls: the radios' click handlers set it directly.
class CMaskPage final : public SymbolDialogPageOf<TextMask> {
 public:
  explicit CMaskPage(bool readOnly) : SymbolDialogPageOf(mask_ids::kDialog, readOnly) {
    using namespace mask_ids;
    AddNumericFields({{FieldKind::Length, kSizeEdit, kSizeSpin, &size_, kUnsignedFieldRange,
                       kUnsignedFieldRange, false}});
    HandleCommand(kNoneRadio, win::BN_CLICKED, [this] { ChooseStyle(kNoMask); });
    HandleCommand(kHaloRadio, win::BN_CLICKED, [this] { ChooseStyle(kHaloMask); });
    HandleCommand(kSymbolButton, win::BN_CLICKED, [this] { ChooseMaskSymbol(); });
  }

  // The first object offering the mask stays the page's; later ones are ignored.
  void InitFromObject(IUnknown* object) override {
    if (HoldsSymbol()) return;
    SymbolDialogPageOf::InitFromObject(object);
  }

  bool OnInitDialog() override {
    const bool result = SymbolDialogPageOf::OnInitDialog();
    // Runs after the base class has set the dialog up, so that the controls exist and nothing in
    // that setup can enable one again afterwards.
    if (ReadOnly()) quenta::DisableAllDialogControls(hWnd());
    return result;
  }

 protected:
  void ReadProperties() override {
    TextMask* mask = WorkingSymbol();
    mask->MaskStyle(&style_);
    mask->MaskSize(&size_);
    mask->MaskSymbol(symbol_.ReleaseAndGetAddressOf());
  }
  void WriteProperties() override {
    TextMask* mask = WorkingSymbol();
    mask->SetMaskStyle(style_);
    mask->SetMaskSize(size_);
    mask->SetMaskSymbol(symbol_.Get());
  }
  void ExchangeControls(ui::DataExchange& exchange) override { ExchangeNumericFields(exchange); }
  void PrepareControls() override {
    using namespace mask_ids;
    PrepareNumericFields();
    // A style other than 0 or 1 checks neither radio and is written back unchanged until one of
    // them is clicked.
    if (style_ == kNoMask) ItemAs<ui::OptionButton>(kNoneRadio).SetValue(true);
    if (style_ == kHaloMask) ItemAs<ui::OptionButton>(kHaloRadio).SetValue(true);
  }

 private:
  static constexpr LONG kNoMask = 0;
  static constexpr LONG kHaloMask = 1;
  static constexpr LONG kWhite = 0xFFFFFF;

  void ChooseStyle(LONG style) {
    style_ = style;
    Edited();
  }

  // Without a mask symbol the selector starts from a white fill with an outline of width 0,
  // which the page holds (it reaches the mask with the next write, even when cancelled).
  void ChooseMaskSymbol() {
    // With no symbol in hand, the mask itself is asked again before a default is made, so a symbol
    // it already has is not replaced. HoldsSymbol is tested first because WorkingSymbol is
    // dereferenced here.
    if (!symbol_ && HoldsSymbol()) WorkingSymbol()->MaskSymbol(symbol_.ReleaseAndGetAddressOf());
    if (!symbol_) symbol_ = DefaultHalo();
    // The callback only swaps the held symbol; the mask receives it from WriteProperties.
    SelectSubSymbol(symbol_.Get(), [this](FillSymbol* chosen) { symbol_ = chosen; });
  }

  static com::ComPtr<FillSymbol> DefaultHalo() {
    com::ComPtr<FillSymbol> fill;
    // If the fill cannot be created the result is null, and the selector is then opened without a
    // symbol to start from.
    if (FAILED(CreateRunningAs(display::SimpleFillSymbolClass::kClsid, &fill)) || !fill)
      return nullptr;
    com::ComPtr<ILineSymbol> outline;
    fill->Outline(outline.ReleaseAndGetAddressOf());
    if (outline) {
      outline->SetWidth(0.0);
      // The changed outline is set back on the fill, so the width of 0 holds even if the getter
      // handed out a copy.
      fill->SetOutline(outline.Get());
    }
    com::ComPtr<IColor> white;
    // A failure here is not fatal: the fill is still returned, with the colour it was created
    // with.
    if (SUCCEEDED(CreateRunningAs(display::RgbColor::kClsid, &white)) && white) {
      // White has 255 in all three channels, so the value is the same whichever order the channels
      // are packed in.
      white->SetRGB(kWhite);
      fill->SetColor(white.Get());
    }
    return fill;
  }

  LONG style_ = 0;
  double size_ = 0;
  com::ComPtr<FillSymbol> symbol_;
};

SymbolDialogPage* MakeMaskPage(bool readOnly) {
  return new CMaskPage(readOnly);
}

}  // namespace symbology
