// The Line Fill page: the colour, angle, offset and separation of the fill's lines, the line
// itself and the outline.
#include "FieldRanges.h"
#include "FillPageOf.h"
#include "symbology/pages/FillPageIds.h"
#include "symbology/pages/FillPages.h"

namespace symbology {

class CLineFillPage final : public FillPageOf<LineFillSymbol> {
 public:
  CLineFillPage() : FillPageOf(line_fill_ids::kDialog) {
    using namespace line_fill_ids;
    // The offset may be negative and so takes the signed range; the angle has its own bounds, and
    // the separation starts from the unsigned range.
    AddNumericFields({
        {FieldKind::Angle, kAngleEdit, kAngleSpin, &angle_, kAngleBounds, kAngleBounds},
        {FieldKind::Length, kOffsetEdit, kOffsetSpin, &offset_, kSignedFieldRange,
         kSignedFieldRange},
        {FieldKind::Length, kSeparationEdit, kSeparationSpin, &separation_, kUnsignedFieldRange,
         kUnsignedFieldRange, false},
    });
    WriteOnNotice(kColorButton, win::BN_CLICKED);
    HandleCommand(kLineButton, win::BN_CLICKED, [this] { ChooseLine(); });
    HandleOutlineButton(kOutlineButton);
  }

 protected:
  void ReadProperties() override {
    LineFillSymbol* symbol = WorkingSymbol();
    symbol->Color(color_.ReleaseAndGetAddressOf());
    symbol->Separation(&separation_);
    symbol->Offset(&offset_);
    symbol->Angle(&angle_);
  }
  void WriteProperties() override {
    LineFillSymbol* symbol = WorkingSymbol();
    // The colour is written on each pass, so color_ must be up to date whenever another property
    // is edited.
    symbol->SetColor(color_.Get());
    symbol->SetSeparation(separation_);
    symbol->SetOffset(offset_);
    symbol->SetAngle(angle_);
  }
  void ExchangeControls(ui::DataExchange& exchange) override {
    // The button is bound to its control first, because ExchangeColor below works through it.
    BindColorButton(exchange, line_fill_ids::kColorButton, colorButton_);
    ExchangeNumericFields(exchange);
    ExchangeColor(exchange, colorButton_, color_);
  }
  void PrepareControls() override { PrepareNumericFields(); }

 private:
  // The line chosen gives the fill its colour too.
  void ChooseLine() {
    // The selector starts from the line the fill has now, read afresh from the working symbol.
    com::ComPtr<ILineSymbol> current;
    WorkingSymbol()->LineSymbol(current.ReleaseAndGetAddressOf());
    SelectSubSymbol(current.Get(), [this](ILineSymbol* chosen) {
      line_ = chosen;
      // The colour is taken over before UpdateData(false), so that the button shows it. If color_
      // kept the old value, the next WriteProperties would put the old colour back on the fill.
      chosen->Color(color_.ReleaseAndGetAddressOf());
      UpdateData(false);
      // The line is set here because WriteProperties doesn't write it.
      WorkingSymbol()->SetLineSymbol(chosen);
    });
  }

  double angle_ = 0;
  double offset_ = 0;
  double separation_ = 0;
  com::ComPtr<IColor> color_;
  com::ComPtr<ILineSymbol> line_;
  morrow::QwColorButton colorButton_;
};

// The read-only flag has no effect on this page.
SymbolDialogPage* MakeLineFillPage(bool /*readOnly*/) {
  return new CLineFillPage();
}

}  // namespace symbology
