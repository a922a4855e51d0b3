// The Marker Line page: the marker drawn along the line.
#include "display/SymbolInterfaces.h"
#include "symbology/pages/LinePageIds.h"
#include "symbology/pages/LinePages.h"
#include "symbology/pages/SymbolDialogPageOf.h"

namespace symbology {

class CMarkerLinePage final : public SymbolDialogPageOf<MarkerLineSymbol> {
 public:
  CMarkerLinePage() : SymbolDialogPageOf(marker_line_ids::kDialog) {
    HandleCommand(marker_line_ids::kSymbolButton, win::BN_CLICKED, [this] {
      // The marker held now is where the selector starts. The chosen one only replaces marker_ and
      // reaches the symbol when WriteProperties next runs.
      SelectSubSymbol(marker_.Get(), [this](MarkerSymbol* chosen) { marker_ = chosen; });
    });
  }

 protected:
  void ReadProperties() override { WorkingSymbol()->Marker(marker_.ReleaseAndGetAddressOf()); }
  void WriteProperties() override { WorkingSymbol()->SetMarker(marker_.Get()); }
  // The page's one command opens the selector, and no control holds a value of the marker, so
  // there is nothing to exchange.
  void ExchangeControls(ui::DataExchange&) override {}

 private:
  com::ComPtr<MarkerSymbol> marker_;
};

SymbolDialogPage* MakeMarkerLinePage(bool /*readOnly*/) {
  return new CMarkerLinePage();
}

}  // namespace symbology
