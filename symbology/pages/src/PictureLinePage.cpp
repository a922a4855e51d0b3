// The Picture Line page: the picture drawn along the line, its width and scales, its colours and
// the swap flag; whether the picture turns with the line is not shown and passes through.
#include "FieldRanges.h"
#include "symbology/pages/LinePageIds.h"
#include "symbology/pages/LinePages.h"
#include "symbology/pages/PictureSymbolPage.h"

namespace symbology {

namespace {

constexpr PictureControls kPictureLineControls = {
    picture_line_ids::kPictureButton,     picture_line_ids::kStatusLabel,
    picture_line_ids::kForegroundButton,  picture_line_ids::kForegroundLabel,
    picture_line_ids::kBackgroundButton,  picture_line_ids::kBackgroundLabel,
    picture_line_ids::kTransparentButton, picture_line_ids::kTransparentLabel,
    picture_line_ids::kSwapCheck};

}  // namespace

class CPictureLinePage final : public PictureSymbolPage<PictureLineSymbol> {
 public:
  CPictureLinePage() : PictureSymbolPage(picture_line_ids::kDialog, kPictureLineControls) {
    using namespace picture_line_ids;
    AddNumericFields({
        {FieldKind::Length, kWidthEdit, kWidthSpin, &width_, kUnsignedFieldRange,
         kUnsignedFieldRange, false},
        {FieldKind::Number, kXScaleEdit, kXScaleSpin, &xScale_, kUnsignedFieldRange,
         kUnsignedFieldRange, false},
        {FieldKind::Number, kYScaleEdit, kYScaleSpin, &yScale_, kUnsignedFieldRange,
         kUnsignedFieldRange, false},
    });
    for (int button : {kForegroundButton, kBackgroundButton, kTransparentButton, kRotateCheck})
      WriteOnNotice(button, win::BN_CLICKED);
  }

  PictureWarnings Warnings() const override { return PictureWarnings::SizeAndDepth; }

 protected:
  // Both stop at the first property that fails; the rest keep their values.
  void ReadProperties() override {
    PictureLineSymbol* symbol = WorkingSymbol();
    VARIANT_BOOL rotate = rotate_ ? VARIANT_TRUE : VARIANT_FALSE;
    (void)(SUCCEEDED(symbol->Color(foreground_.ReleaseAndGetAddressOf())) &&
           SUCCEEDED(symbol->Width(&width_)) && SUCCEEDED(symbol->XScale(&xScale_)) &&
           SUCCEEDED(symbol->YScale(&yScale_)) &&
           SUCCEEDED(symbol->BackgroundColor(background_.ReleaseAndGetAddressOf())) &&
           SUCCEEDED(symbol->TransparentColor(transparent_.ReleaseAndGetAddressOf())) &&
           SUCCEEDED(symbol->Swap(&swap_)) && SUCCEEDED(symbol->Rotate(&rotate)));
    rotate_ = rotate == VARIANT_TRUE ? 1 : 0;
  }
  void WriteProperties() override {
    PictureLineSymbol* symbol = WorkingSymbol();
    (void)(SUCCEEDED(symbol->SetColor(foreground_.Get())) && SUCCEEDED(symbol->SetWidth(width_)) &&
           SUCCEEDED(symbol->SetXScale(xScale_)) && SUCCEEDED(symbol->SetYScale(yScale_)) &&
           SUCCEEDED(symbol->SetBackgroundColor(background_.Get())) &&
           SUCCEEDED(symbol->SetTransparentColor(transparent_.Get())) &&
           SUCCEEDED(symbol->SetSwap(swap_)) &&
           SUCCEEDED(symbol->SetRotate(rotate_ ? VARIANT_TRUE : VARIANT_FALSE)));
  }
  // The rotate box is never shown: the symbol's value goes through it unchanged.
  void ExchangeControls(ui::DataExchange& exchange) override {
    PictureSymbolPage::ExchangeControls(exchange);
    ui::DDX_Check(exchange, picture_line_ids::kRotateCheck, rotate_);
  }

 private:
  double width_ = 0;
  double xScale_ = 0;
  double yScale_ = 0;
  int rotate_ = 0;
};

SymbolDialogPage* MakePictureLinePage(bool /*readOnly*/) {
  return new CPictureLinePage();
}

}  // namespace symbology
