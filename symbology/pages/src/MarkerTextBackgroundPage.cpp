// The Marker Text Background page: the marker behind a text, its colour and size, or scaled to
// fit the text. The page is always editable, whatever its page class says.
#include "FieldRanges.h"
#include "display/TextInterfaces.h"
#include "symbology/pages/SymbolDialogPageOf.h"
#include "symbology/pages/TextBackgroundPageIds.h"
#include "symbology/pages/TextBackgroundPages.h"

namespace symbology {

class CMarkerTextBackgroundPage final : public SymbolDialogPageOf<MarkerTextBackground> {
 public:
  CMarkerTextBackgroundPage() : SymbolDialogPageOf(marker_background_ids::kDialog) {
    using namespace marker_background_ids;
    AddNumericFields({{FieldKind::Length, kSizeEdit, kSizeSpin, &markerSize_, kUnsignedFieldRange,
                       kUnsignedFieldRange, false}});
    WriteOnNotice(kColorButton, win::BN_CLICKED);
    HandleCommand(kScaleToFitCheck, win::BN_CLICKED, [this] {
      Edited();
      EnableSize();
    });
    HandleCommand(kSymbolButton, win::BN_CLICKED, [this] { SelectMarker(); });
  }

 protected:
  void ReadProperties() override {
    MarkerTextBackground* background = WorkingSymbol();
    VARIANT_BOOL scaleToFit = VARIANT_FALSE;
    background->ScaleToFit(&scaleToFit);
    scaleToFit_ = scaleToFit == VARIANT_TRUE ? 1 : 0;
    background->Symbol(marker_.ReleaseAndGetAddressOf());
    ReadMarker();
  }
  // The size and colour go into the background's current marker, which is put back.
  void WriteProperties() override {
    MarkerTextBackground* background = WorkingSymbol();
    background->SetScaleToFit(scaleToFit_ ? VARIANT_TRUE : VARIANT_FALSE);
    com::ComPtr<MarkerSymbol> marker;
    background->Symbol(marker.ReleaseAndGetAddressOf());
    if (!marker) return;
    marker->SetSize(markerSize_);
    marker->SetColor(markerColor_.Get());
    background->SetSymbol(marker.Get());
  }
  void ExchangeControls(ui::DataExchange& exchange) override {
    using namespace marker_background_ids;
    BindColorButton(exchange, kColorButton, colorButton_);
    ui::DDX_Check(exchange, kScaleToFitCheck, scaleToFit_);
    ExchangeColor(exchange, colorButton_, markerColor_);
    ExchangeNumericFields(exchange);
  }
  void PrepareControls() override {
    PrepareNumericFields();
    EnableSize();
    UpdateData(false);
  }

 private:
  void ReadMarker() {
    if (!marker_) return;
    marker_->Size(&markerSize_);
    marker_->Color(markerColor_.ReleaseAndGetAddressOf());
  }

  // A marker scaled to fit the text has no size of its own.
  void EnableSize() {
    ItemAs<ui::Control>(marker_background_ids::kSizeEdit).SetEnabled(scaleToFit_ == 0);
  }

  // The chosen marker goes in at once and shows its own size and colour.
  void SelectMarker() {
    if (!WorkingSymbol()) return;
    com::ComPtr<MarkerSymbol> current;
    WorkingSymbol()->Symbol(current.ReleaseAndGetAddressOf());
    SelectSubSymbol(current.Get(), [this](MarkerSymbol* chosen) {
      WorkingSymbol()->SetSymbol(chosen);
      marker_ = chosen;
      if (!marker_) return;
      ReadMarker();
      UpdateData(false);
    });
  }

  int scaleToFit_ = 0;
  com::ComPtr<MarkerSymbol> marker_;
  double markerSize_ = 0;
  com::ComPtr<IColor> markerColor_;
  morrow::QwColorButton colorButton_;
};

SymbolDialogPage* MakeMarkerTextBackgroundPage(bool /*readOnly*/) {
  return new CMarkerTextBackgroundPage();
}

}  // namespace symbology
