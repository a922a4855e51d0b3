// FillPageOf<Symbol>: a fill page's base, with the "Outline..." button of the Gradient, Line,
// Marker and Picture Fill pages.
#pragma once

#include "display/SymbolInterfaces.h"
#include "symbology/pages/SymbolDialogPageOf.h"

namespace symbology {

template <class Symbol>
class FillPageOf : public SymbolDialogPageOf<Symbol> {
 public:
  using SymbolDialogPageOf<Symbol>::SymbolDialogPageOf;

 protected:
  // The button offers the symbol's outline to the selector; the line chosen becomes the
  // outline, put by reference.
  void HandleOutlineButton(int buttonId) {
    this->HandleCommand(buttonId, win::BN_CLICKED, [this] {
      com::ComPtr<FillSymbol> fill;
      if (FAILED(com::QueryTo(this->WorkingSymbol(), &fill)) || !fill) return;
      com::ComPtr<ILineSymbol> outline;
      fill->Outline(outline.ReleaseAndGetAddressOf());
      this->SelectSubSymbol(outline.Get(),
                            [&fill](ILineSymbol* chosen) { fill->SetOutline(chosen); });
    });
  }
};

}  // namespace symbology
