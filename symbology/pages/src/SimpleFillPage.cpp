// The Simple Fill page: the fill colour and the outline's width and colour.
#include "FieldRanges.h"
#include "display/SymbolInterfaces.h"
#include "symbology/pages/FillPageIds.h"
#include "symbology/pages/FillPages.h"
#include "symbology/pages/SymbolDialogPageOf.h"

namespace symbology {

// Edits the fill colour and, through the symbol's outline, a line width and colour. The page holds
// only those two values of the outline; the line itself stays with the symbol and is fetched
// whenever it is needed.
class CSimpleFillPage final : public SymbolDialogPageOf<SimpleFillSymbol> {
 public:
  CSimpleFillPage() : SymbolDialogPageOf(simple_fill_ids::kDialog) {
    using namespace simple_fill_ids;
    // Up to 100 points wide, while the spin goes up to 32767 display units.
    AddNumericFields({{FieldKind::Length,
                       kOutlineWidthEdit,
                       kOutlineWidthSpin,
                       &outlineWidth_,
                       {0, 100},
                       kUnsignedFieldRange,
                       false}});
    WriteOnNotice(kColorButton, win::BN_CLICKED);
    WriteOnNotice(kOutlineColorButton, win::BN_CLICKED);
    // Choosing a whole outline replaces the line, unlike the colour button above, which changes
    // only the colour of the present one.
    HandleCommand(kOutlineButton, win::BN_CLICKED, [this] { ChooseOutline(); });
  }

 protected:
  void ReadProperties() override {
    SimpleFillSymbol* symbol = WorkingSymbol();
    symbol->Color(color_.ReleaseAndGetAddressOf());
    com::ComPtr<ILineSymbol> outline;
    symbol->Outline(outline.ReleaseAndGetAddressOf());
    // Without an outline, the width and colour keep their earlier values.
    if (!outline) return;
    outline->Width(&outlineWidth_);
    outline->Color(outlineColor_.ReleaseAndGetAddressOf());
  }
  void WriteProperties() override {
    SimpleFillSymbol* symbol = WorkingSymbol();
    symbol->SetColor(color_.Get());
    com::ComPtr<ILineSymbol> outline;
    // The symbol's present line is changed rather than a new one built, so its other properties
    // survive.
    symbol->Outline(outline.ReleaseAndGetAddressOf());
    if (outline) {
      outline->SetWidth(outlineWidth_);
      outline->SetColor(outlineColor_.Get());
    }
    // Put back after the changes, so the symbol gets them whether Outline gave out its own line or
    // a copy. A symbol without an outline is given null again.
    symbol->SetOutline(outline.Get());
  }
  void ExchangeControls(ui::DataExchange& exchange) override {
    using namespace simple_fill_ids;
    // The buttons are bound to their controls before ExchangeColor uses them.
    BindColorButton(exchange, kColorButton, colorButton_);
    BindColorButton(exchange, kOutlineColorButton, outlineColorButton_);
    ExchangeNumericFields(exchange);
    ExchangeColor(exchange, colorButton_, color_);
    ExchangeColor(exchange, outlineColorButton_, outlineColor_);
  }
  void PrepareControls() override { PrepareNumericFields(); }

 private:
  // The chosen line becomes the outline; its width and colour are the page's from then on.
  void ChooseOutline() {
    com::ComPtr<ILineSymbol> current;
    WorkingSymbol()->Outline(current.ReleaseAndGetAddressOf());
    // The callback expects a line that is not null. It takes over the line's width and colour
    // because the next WriteProperties writes the page's values into the outline; with the old
    // ones still held, it would undo part of the choice. UpdateData(false) then shows the new
    // values.
    SelectSubSymbol(current.Get(), [this](ILineSymbol* chosen) {
      WorkingSymbol()->SetOutline(chosen);
      chosen->Width(&outlineWidth_);
      chosen->Color(outlineColor_.ReleaseAndGetAddressOf());
      UpdateData(false);
    });
  }

  double outlineWidth_ = 0;
  com::ComPtr<IColor> color_;
  com::ComPtr<IColor> outlineColor_;
  morrow::QwColorButton colorButton_;
  morrow::QwColorButton outlineColorButton_;
};

SymbolDialogPage* MakeSimpleFillPage(bool /*readOnly*/) {
  return new CSimpleFillPage();
}

}  // namespace symbology
