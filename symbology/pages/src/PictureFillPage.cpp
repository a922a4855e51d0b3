// The Picture Fill page: the picture, its angle, scales and colours, the swap flag and the
// outline.
#include "FieldRanges.h"
#include "FillPageOf.h"
#include "symbology/pages/FillPageIds.h"
#include "symbology/pages/FillPages.h"
#include "symbology/pages/PictureSymbolPage.h"

namespace symbology {

namespace {

// The ids are matched to the members of PictureControls by position, so their order here must
// follow that struct. An id moved to another place would give one control the part of another.
constexpr PictureControls kPictureFillControls = {
    picture_fill_ids::kPictureButton,     picture_fill_ids::kStatusLabel,
    picture_fill_ids::kForegroundButton,  picture_fill_ids::kForegroundLabel,
    picture_fill_ids::kBackgroundButton,  picture_fill_ids::kBackgroundLabel,
    picture_fill_ids::kTransparentButton, picture_fill_ids::kTransparentLabel,
    picture_fill_ids::kSwapCheck};

}  // namespace

// Adds the angle and the two scales to what PictureSymbolPage holds for the picture: the three
// colours and the swap flag. ReadProperties fills these members from the working symbol and
// WriteProperties puts them back.
class CPictureFillPage final
    : public PictureSymbolPage<PictureFillSymbol, FillPageOf<PictureFillSymbol>> {
 public:
  CPictureFillPage() : PictureSymbolPage(picture_fill_ids::kDialog, kPictureFillControls) {
    using namespace picture_fill_ids;
    // Each field is tied to its member by address. The members belong to this same object, so the
    // addresses hold for as long as the page lives.
    AddNumericFields({
        {FieldKind::Angle, kAngleEdit, kAngleSpin, &angle_, kAngleBounds, kAngleBounds},
        {FieldKind::Number, kXScaleEdit, kXScaleSpin, &xScale_, kUnsignedFieldRange,
         kUnsignedFieldRange, false},
        {FieldKind::Number, kYScaleEdit, kYScaleSpin, &yScale_, kUnsignedFieldRange,
         kUnsignedFieldRange, false},
    });
    for (int button : {kForegroundButton, kBackgroundButton, kTransparentButton})
      WriteOnNotice(button, win::BN_CLICKED);
    HandleOutlineButton(kOutlineButton);
  }

  // Selects the rule in BitmapWarning that looks at the pixel size and the colours, and that the
  // quiet host can silence.
  PictureWarnings Warnings() const override { return PictureWarnings::SizeAndColors; }

 protected:
  // Both stop at the first property that fails; the rest keep their values.
  void ReadProperties() override {
    // The && chain ends at the first failure. ReleaseAndGetAddressOf lets go of the held colour
    // before the getter runs, so a colour getter that fails without setting anything leaves null,
    // not the old colour.
    PictureFillSymbol* symbol = WorkingSymbol();
    (void)(SUCCEEDED(symbol->Color(foreground_.ReleaseAndGetAddressOf())) &&
           SUCCEEDED(symbol->Angle(&angle_)) && SUCCEEDED(symbol->XScale(&xScale_)) &&
           SUCCEEDED(symbol->YScale(&yScale_)) &&
           SUCCEEDED(symbol->BackgroundColor(background_.ReleaseAndGetAddressOf())) &&
           SUCCEEDED(symbol->TransparentColor(transparent_.ReleaseAndGetAddressOf())) &&
           SUCCEEDED(symbol->Swap(&swap_)));
  }
  void WriteProperties() override {
    // Nothing is rolled back: if SetAngle fails, the foreground colour is already in the symbol,
    // while the scales, the other colours and the swap flag are not written.
    PictureFillSymbol* symbol = WorkingSymbol();
    (void)(SUCCEEDED(symbol->SetColor(foreground_.Get())) && SUCCEEDED(symbol->SetAngle(angle_)) &&
           SUCCEEDED(symbol->SetXScale(xScale_)) && SUCCEEDED(symbol->SetYScale(yScale_)) &&
           SUCCEEDED(symbol->SetBackgroundColor(background_.Get())) &&
           SUCCEEDED(symbol->SetTransparentColor(transparent_.Get())) &&
           SUCCEEDED(symbol->SetSwap(swap_)));
  }

 private:
  double angle_ = 0;
  double xScale_ = 0;
  double yScale_ = 0;
};

SymbolDialogPage* MakePictureFillPage(bool /*readOnly*/) {
  return new CPictureFillPage();
}

}  // namespace symbology
