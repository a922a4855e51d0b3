// The Balloon Callout page: the balloon's shape, leader tolerance, margins and fill.
#include "CalloutMargins.h"
#include "FieldRanges.h"
#include "display/TextInterfaces.h"
#include "quenta/DialogControls.h"
#include "symbology/framework/RadioPictures.h"
#include "symbology/pages/SymbolDialogPageOf.h"
#include "symbology/pages/TextBackgroundPageIds.h"
#include "symbology/pages/TextBackgroundPages.h"

namespace symbology {
namespace {

// The oval's radio is never shown.
constexpr RadioValues kBalloonStyleRadios = {{balloon_callout_ids::kRectangleRadio, 0},
                                             {balloon_callout_ids::kRoundedRadio, 1},
                                             {balloon_callout_ids::kOvalRadio, 2}};

}  // namespace

// Shape, tolerance and margins are held in members and reach the balloon through WriteProperties.
// The fill has no member: it is read from the working symbol when its button is clicked and set
// there directly.
class CBalloonCalloutPage final : public SymbolDialogPageOf<BalloonCallout> {
 public:
  explicit CBalloonCalloutPage(bool readOnly)
      : SymbolDialogPageOf(balloon_callout_ids::kDialog, readOnly) {
    using namespace balloon_callout_ids;
    // The margin rows point into margins_, so the values the user edits are the ones
    // CalloutMargins reads from and writes to the balloon.
    AddNumericFields({
        {FieldKind::Length, kToleranceEdit, kToleranceSpin, &tolerance_, kUnsignedFieldRange,
         kUnsignedFieldRange, false},
        {FieldKind::Length, kLeftEdit, kLeftSpin, &margins_.left, kUnsignedFieldRange,
         kUnsignedFieldRange, false},
        {FieldKind::Length, kRightEdit, kRightSpin, &margins_.right, kUnsignedFieldRange,
         kUnsignedFieldRange, false},
        {FieldKind::Length, kTopEdit, kTopSpin, &margins_.top, kUnsignedFieldRange,
         kUnsignedFieldRange, false},
        {FieldKind::Length, kBottomEdit, kBottomSpin, &margins_.bottom, kUnsignedFieldRange,
         kUnsignedFieldRange, false},
    });
    // The same table serves clicks and the first check: a click on the rounded radio stores 1 in
    // style_, and a balloon of style 1 checks that radio in PrepareControls.
    HandleRadios(kBalloonStyleRadios, style_);
    HandleCommand(kSymbolButton, win::BN_CLICKED, [this] { SelectFill(); });
  }

  // The base sets the dialog up first and its result is passed on unchanged. Disabling comes last,
  // so that it covers the controls as the set-up left them.
  bool OnInitDialog() override {
    const bool result = SymbolDialogPageOf::OnInitDialog();
    if (ReadOnly()) quenta::DisableAllDialogControls(hWnd());
    return result;
  }

 protected:
  void ReadProperties() override {
    BalloonCallout* balloon = WorkingSymbol();
    balloon->Style(&style_);
    balloon->LeaderTolerance(&tolerance_);
    margins_.ReadFrom(balloon);
  }
  void WriteProperties() override {
    BalloonCallout* balloon = WorkingSymbol();
    balloon->SetStyle(style_);
    balloon->SetLeaderTolerance(tolerance_);
    margins_.WriteTo(balloon);
  }
  void ExchangeControls(ui::DataExchange& exchange) override { ExchangeNumericFields(exchange); }
  void PrepareControls() override {
    using namespace balloon_callout_ids;
    pictures_.Show(hWnd(), {{kRectangleRadio, kRectanglePicture},
                            {kRoundedRadio, kRoundedPicture},
                            {kOvalRadio, kOvalPicture}});
    // A balloon of style 2 still matches the oval's row here although that radio is disabled
    // below; it keeps 2 when written until another shape is clicked.
    CheckRadio(kBalloonStyleRadios, style_);
    ItemAs<ui::Control>(balloon_callout_ids::kOvalRadio).SetEnabled(false);
    PrepareNumericFields();
  }

 private:
  // The chosen fill goes into the balloon at once.
  void SelectFill() {
    // Without a working symbol there is nothing to read a fill from or to set one on, so the click
    // does nothing.
    if (!WorkingSymbol()) return;
    com::ComPtr<FillSymbol> fill;
    WorkingSymbol()->Symbol(fill.ReleaseAndGetAddressOf());
    // The present fill is the starting point of the choice. The callback asks for the working
    // symbol again instead of keeping a pointer to it.
    SelectSubSymbol(fill.Get(), [this](FillSymbol* chosen) { WorkingSymbol()->SetSymbol(chosen); });
  }

  LONG style_ = 0;
  double tolerance_ = 0;
  CalloutMargins margins_;
  // Held as a member so that it lasts as long as the page whose radios show the pictures.
  RadioPictures pictures_;
};

// The flag is passed on here; OnInitDialog acts on it.
SymbolDialogPage* MakeBalloonCalloutPage(bool readOnly) {
  return new CBalloonCalloutPage(readOnly);
}

}  // namespace symbology
