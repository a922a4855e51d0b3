// The Picture Marker page: the picture, the marker's size, angle and offsets, its colours and
// the swap flag.
#include <cmath>

#include "FieldRanges.h"
#include "display/SymbolInterfaces.h"
#include "symbology/pages/MarkerPageIds.h"
#include "symbology/pages/MarkerPages.h"
#include "symbology/pages/PictureSymbolPage.h"
#include "ui/UpDown.h"

namespace symbology {

namespace {

// Filled by position, as PictureControls declares its members; keep the order when adding or
// moving ids.
constexpr PictureControls kPictureMarkerControls = {
    picture_marker_ids::kPictureButton,     picture_marker_ids::kStatusLabel,
    picture_marker_ids::kForegroundButton,  picture_marker_ids::kForegroundLabel,
    picture_marker_ids::kBackgroundButton,  picture_marker_ids::kBackgroundLabel,
    picture_marker_ids::kTransparentButton, picture_marker_ids::kTransparentLabel,
    picture_marker_ids::kSwapCheck};

// Each click of the angle's spin turns the marker by this many degrees.
constexpr int kPictureMarkerAngleStep = 10;

}  // namespace

// Differs from the fill and line pages in two ways: a click on a colour button puts that colour
// into the symbol directly, and RefreshPictureColors has its own rules for which colour controls
// are enabled.
class CPictureMarkerPage final : public PictureSymbolPage<PictureMarkerSymbol> {
 public:
  CPictureMarkerPage() : PictureSymbolPage(picture_marker_ids::kDialog, kPictureMarkerControls) {
    using namespace picture_marker_ids;
    // Size takes the unsigned range, while the offsets take the signed one because a marker may be
    // moved either way from its point.
    AddNumericFields({
        {FieldKind::Length, kSizeEdit, kSizeSpin, &size_, kUnsignedFieldRange, kUnsignedFieldRange,
         false},
        {FieldKind::Angle, kAngleEdit, kAngleSpin, &angle_, kAngleBounds, kAngleBounds},
        {FieldKind::Length, kXOffsetEdit, kXOffsetSpin, &xOffset_, kSignedFieldRange,
         kSignedFieldRange},
        {FieldKind::Length, kYOffsetEdit, kYOffsetSpin, &yOffset_, kSignedFieldRange,
         kSignedFieldRange},
    });
    // The notice comes before the spin moves, so both its position and its step can still be
    // changed. With the angle at 45.7 the position becomes 45, and a step of 1 becomes 10, which
    // asks for 55. Returning 0 lets the move go on.
    HandleNotify(kAngleSpin, win::UDN_DELTAPOS, [this](win::NMHDR& header) {
      // The spin holds whole numbers only. Truncation drops the fraction toward zero, so -45.7
      // starts from -45.
      ItemAs<ui::UpDown>(picture_marker_ids::kAngleSpin)
          .SetPosition(static_cast<int32_t>(std::trunc(angle_)));
      reinterpret_cast<win::NMUPDOWN&>(header).iDelta *= kPictureMarkerAngleStep;
      return win::LRESULT{0};
    });
    // The inner lambda reads foreground_ when it is called, not when it is made, so it gets the
    // colour that PutColorAtOnce has just read from the controls. The two handlers below work the
    // same way.
    HandleCommand(kForegroundButton, win::BN_CLICKED, [this] {
      PutColorAtOnce([this] { return WorkingSymbol()->SetColor(foreground_.Get()); });
    });
    HandleCommand(kBackgroundButton, win::BN_CLICKED, [this] {
      PutColorAtOnce([this] { return WorkingSymbol()->SetBackgroundColor(background_.Get()); });
    });
    HandleCommand(kTransparentButton, win::BN_CLICKED, [this] {
      PutColorAtOnce([this] { return WorkingSymbol()->SetTransparentColor(transparent_.Get()); });
    });
  }

  // With this rule BitmapWarning returns "" for every bitmap, so loading one shows no message box.
  PictureWarnings Warnings() const override { return PictureWarnings::None; }

  // Reads the three colours from the symbol again, shows them on the buttons and enables each by
  // its own rule. A one-bit bitmap allows the foreground but not the transparent colour, an 8-bit
  // one allows both, and a metafile neither. The background depends only on the symbol having such
  // a colour.
  void RefreshPictureColors() override {
    using namespace picture_marker_ids;
    PictureMarkerSymbol* symbol = WorkingSymbol();
    const PictureKind kind = SymbolPictureKind();
    symbol->Color(foreground_.ReleaseAndGetAddressOf());
    foregroundButton_.put_Color(foreground_.Get());
    // Needs both a colour from the symbol and a bitmap picture.
    EnableColor(kForegroundButton, kForegroundLabel, foreground_ && kind.bitmap);
    symbol->BackgroundColor(background_.ReleaseAndGetAddressOf());
    backgroundButton_.put_Color(background_.Get());
    EnableColor(kBackgroundButton, kBackgroundLabel, static_cast<bool>(background_));
    symbol->TransparentColor(transparent_.ReleaseAndGetAddressOf());
    transparentButton_.put_Color(transparent_.Get());
    // Does not ask whether a transparent colour is held, so the user can still choose a first one.
    EnableColor(kTransparentButton, kTransparentLabel, kind.bitmap && kind.bitsPerPixel > 1);
  }

 protected:
  // Both stop at the first property that fails; the rest keep their values.
  void ReadProperties() override {
    // Size, angle and offsets come before the colours here, so a failing Size leaves every other
    // member as it was.
    PictureMarkerSymbol* symbol = WorkingSymbol();
    (void)(SUCCEEDED(symbol->Size(&size_)) && SUCCEEDED(symbol->Angle(&angle_)) &&
           SUCCEEDED(symbol->XOffset(&xOffset_)) && SUCCEEDED(symbol->YOffset(&yOffset_)) &&
           SUCCEEDED(symbol->Color(foreground_.ReleaseAndGetAddressOf())) &&
           SUCCEEDED(symbol->BackgroundColor(background_.ReleaseAndGetAddressOf())) &&
           SUCCEEDED(symbol->TransparentColor(transparent_.ReleaseAndGetAddressOf())) &&
           SUCCEEDED(symbol->Swap(&swap_)));
  }
  void WriteProperties() override {
    // Same order as the read. If SetAngle fails, the new size is already in the symbol and the
    // offsets, colours and swap flag are not written.
    PictureMarkerSymbol* symbol = WorkingSymbol();
    (void)(SUCCEEDED(symbol->SetSize(size_)) && SUCCEEDED(symbol->SetAngle(angle_)) &&
           SUCCEEDED(symbol->SetXOffset(xOffset_)) && SUCCEEDED(symbol->SetYOffset(yOffset_)) &&
           SUCCEEDED(symbol->SetColor(foreground_.Get())) &&
           SUCCEEDED(symbol->SetBackgroundColor(background_.Get())) &&
           SUCCEEDED(symbol->SetTransparentColor(transparent_.Get())) &&
           SUCCEEDED(symbol->SetSwap(swap_)));
  }

 private:
  // A colour button: the controls read, the colour put into the symbol at once, and only when
  // that succeeded the whole symbol written.
  template <class Put>
  void PutColorAtOnce(Put put) {
    // Must come first: it brings the chosen colour into the member that put() passes on.
    UpdateData(true);
    if (SUCCEEDED(put())) Edited();
  }

  double size_ = 0;
  double angle_ = 0;
  double xOffset_ = 0;
  double yOffset_ = 0;
};

// Returns a new page that nothing here keeps. The read-only flag is ignored.
SymbolDialogPage* MakePictureMarkerPage(bool /*readOnly*/) {
  return new CPictureMarkerPage();
}

}  // namespace symbology
