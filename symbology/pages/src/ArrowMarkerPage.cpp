// The Arrow Marker page: the arrow's colour, angle, length, width and offsets.
#include "FieldRanges.h"
#include "display/SymbolInterfaces.h"
#include "symbology/pages/MarkerPageIds.h"
#include "symbology/pages/MarkerPages.h"
#include "symbology/pages/SymbolDialogPageOf.h"

namespace symbology {

// Each numeric member is bound by address in the constructor, so ReadProperties, the numeric field
// exchange and WriteProperties all work on the same five doubles. The colour travels beside them
// through its own button, not through the field table.
class CArrowMarkerPage final : public SymbolDialogPageOf<ArrowMarkerSymbol> {
 public:
  // The table takes addresses of members declared further down; their zero initialisers have
  // already run when this body starts. Angle has one pair of bounds for both ranges, and the
  // offsets may be negative in both.
  CArrowMarkerPage() : SymbolDialogPageOf(arrow_marker_ids::kDialog) {
    using namespace arrow_marker_ids;
    // Length and width warn below 0, while their spins go down to -32767.
    AddNumericFields({
        {FieldKind::Angle, kAngleEdit, kAngleSpin, &angle_, kAngleBounds, kAngleBounds},
        {FieldKind::Length, kLengthEdit, kLengthSpin, &length_, kUnsignedFieldRange,
         kSignedFieldRange},
        {FieldKind::Length, kWidthEdit, kWidthSpin, &width_, kUnsignedFieldRange,
         kSignedFieldRange},
        {FieldKind::Length, kXOffsetEdit, kXOffsetSpin, &xOffset_, kSignedFieldRange,
         kSignedFieldRange},
        {FieldKind::Length, kYOffsetEdit, kYOffsetSpin, &yOffset_, kSignedFieldRange,
         kSignedFieldRange},
    });
    // The colour has no row in the table, so its button needs its own write trigger.
    WriteOnNotice(kColorButton, win::BN_CLICKED);
  }

 protected:
  void ReadProperties() override {
    ArrowMarkerSymbol* symbol = WorkingSymbol();
    // Releasing first drops the reference from an earlier read, so reading again does not leak a
    // colour.
    symbol->Color(color_.ReleaseAndGetAddressOf());
    symbol->Length(&length_);
    symbol->Width(&width_);
    symbol->Angle(&angle_);
    symbol->XOffset(&xOffset_);
    symbol->YOffset(&yOffset_);
  }
  void WriteProperties() override {
    ArrowMarkerSymbol* symbol = WorkingSymbol();
    symbol->SetColor(color_.Get());
    symbol->SetAngle(angle_);
    symbol->SetXOffset(xOffset_);
    symbol->SetYOffset(yOffset_);
    symbol->SetLength(length_);
    symbol->SetWidth(width_);
  }
  void ExchangeControls(ui::DataExchange& exchange) override {
    // The button is bound before ExchangeColor uses it to move the colour.
    BindColorButton(exchange, arrow_marker_ids::kColorButton, colorButton_);
    ExchangeNumericFields(exchange);
    ExchangeColor(exchange, colorButton_, color_);
  }
  void PrepareControls() override { PrepareNumericFields(); }

 private:
  double angle_ = 0;
  double length_ = 0;
  double width_ = 0;
  double xOffset_ = 0;
  double yOffset_ = 0;
  com::ComPtr<IColor> color_;
  morrow::QwColorButton colorButton_;
};

// The flag is ignored: this page has no read-only mode of its own.
SymbolDialogPage* MakeArrowMarkerPage(bool /*readOnly*/) {
  return new CArrowMarkerPage();
}

}  // namespace symbology
