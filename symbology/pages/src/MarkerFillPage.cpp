// The Marker Fill page: the colour, the marker, grid or random placement and the outline.
#include "FillPageOf.h"
#include "symbology/pages/FillPageIds.h"
#include "symbology/pages/FillPages.h"
#include "ui/OptionButton.h"

namespace symbology {

// The page works on its own copies of the symbol's colour, style and marker. ReadProperties fills
// them from the working symbol and WriteProperties puts all three back, so a handler changes a
// member and leaves the symbol alone.
class CMarkerFillPage final : public FillPageOf<MarkerFillSymbol> {
 public:
  CMarkerFillPage() : FillPageOf(marker_fill_ids::kDialog) {
    using namespace marker_fill_ids;
    WriteOnNotice(kColorButton, win::BN_CLICKED);
    HandleCommand(kGridRadio, win::BN_CLICKED, [this] { ChooseStyle(kGridStyle); });
    HandleCommand(kRandomRadio, win::BN_CLICKED, [this] { ChooseStyle(kRandomStyle); });
    HandleCommand(kMarkerButton, win::BN_CLICKED, [this] { ChooseMarker(); });
    HandleOutlineButton(kOutlineButton);
  }

 protected:
  void ReadProperties() override {
    MarkerFillSymbol* symbol = WorkingSymbol();
    symbol->Color(color_.ReleaseAndGetAddressOf());
    symbol->Style(&style_);
    // ReleaseAndGetAddressOf drops the marker held from an earlier read before the getter fills
    // the pointer, so reading again does not leak a reference.
    symbol->Marker(marker_.ReleaseAndGetAddressOf());
  }
  void WriteProperties() override {
    MarkerFillSymbol* symbol = WorkingSymbol();
    symbol->SetColor(color_.Get());
    symbol->SetStyle(style_);
    symbol->SetMarker(marker_.Get());
  }
  void ExchangeControls(ui::DataExchange& exchange) override {
    // The button member is bound to its control first, because the colour exchange below goes
    // through that member.
    BindColorButton(exchange, marker_fill_ids::kColorButton, colorButton_);
    ExchangeColor(exchange, colorButton_, color_);
  }
  void PrepareControls() override {
    using namespace marker_fill_ids;
    // Only styles 0 and 1 have a radio. Any other value checks neither, and WriteProperties puts
    // it back as it was read unless the user clicks one.
    if (style_ == kGridStyle) ItemAs<ui::OptionButton>(kGridRadio).SetValue(true);
    if (style_ == kRandomStyle) ItemAs<ui::OptionButton>(kRandomRadio).SetValue(true);
  }

 private:
  static constexpr LONG kGridStyle = 0;
  static constexpr LONG kRandomStyle = 1;

  void ChooseStyle(LONG style) {
    // The member changes before Edited is called, so whatever that sets going already finds the
    // new style.
    style_ = style;
    Edited();
  }
  // The marker read from the symbol is offered; the one chosen gives the fill its colour and
  // reaches the symbol with the next write.
  void ChooseMarker() {
    SelectSubSymbol(marker_.Get(), [this](MarkerSymbol* chosen) {
      marker_ = chosen;
      chosen->Color(color_.ReleaseAndGetAddressOf());
      // False moves the members out to the controls, so the colour button follows the colour just
      // taken from the marker.
      UpdateData(false);
    });
  }

  LONG style_ = 0;
  com::ComPtr<IColor> color_;
  com::ComPtr<MarkerSymbol> marker_;
  morrow::QwColorButton colorButton_;
};

SymbolDialogPage* MakeMarkerFillPage(bool /*readOnly*/) {
  return new CMarkerFillPage();
}

}  // namespace symbology
