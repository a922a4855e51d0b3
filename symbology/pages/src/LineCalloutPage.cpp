// The Line Callout page: gap, leader tolerance, margins, the leader's style and the leader,
// accent bar and border, each switched on and off. The page holds each of the three, so that
// switching one off and on again puts back the same symbol; one the callout lacks is taken
// from a new line callout.
#include "CalloutMargins.h"
#include "FieldRanges.h"
#include "display/Texts.h"
#include "quenta/DialogControls.h"
#include "symbology/framework/RadioPictures.h"
#include "symbology/framework/RunningObject.h"
#include "symbology/pages/SymbolDialogPageOf.h"
#include "symbology/pages/TextBackgroundPageIds.h"
#include "symbology/pages/TextBackgroundPages.h"

namespace symbology {
namespace {

constexpr RadioValues kLineCalloutStyleRadios = {
    {line_callout_ids::kStyleRadios[0], 0}, {line_callout_ids::kStyleRadios[1], 1},
    {line_callout_ids::kStyleRadios[2], 2}, {line_callout_ids::kStyleRadios[3], 3},
    {line_callout_ids::kStyleRadios[4], 4}, {line_callout_ids::kStyleRadios[5], 6},
    {line_callout_ids::kStyleRadios[6], 7}};

}  // namespace

class CLineCalloutPage final : public SymbolDialogPageOf<LineCallout> {
 public:
  explicit CLineCalloutPage(bool readOnly)
      : SymbolDialogPageOf(line_callout_ids::kDialog, readOnly) {
    using namespace line_callout_ids;
    AddNumericFields({
        {FieldKind::Length, kGapEdit, kGapSpin, &gap_, kUnsignedFieldRange, kUnsignedFieldRange,
         false},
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
    HandleRadios(kLineCalloutStyleRadios, style_);
    HandlePart(border_);
    HandlePart(accentBar_);
    HandlePart(leader_);
  }

  bool OnInitDialog() override {
    const bool result = SymbolDialogPageOf::OnInitDialog();
    if (ReadOnly()) quenta::DisableAllDialogControls(hWnd());
    return result;
  }

  // A read-only page changes no target.
  int32_t ApplyToObject(IUnknown* target) override {
    if (ReadOnly()) return 1;
    return SymbolDialogPageOf::ApplyToObject(target);
  }

 protected:
  void ReadProperties() override {
    LineCallout* callout = WorkingSymbol();
    callout->Gap(&gap_);
    callout->Style(&style_);
    callout->LeaderTolerance(&tolerance_);
    margins_.ReadFrom(callout);
  }
  void WriteProperties() override {
    LineCallout* callout = WorkingSymbol();
    callout->SetGap(gap_);
    PutPart(border_);
    PutPart(accentBar_);
    PutPart(leader_);
    callout->SetStyle(style_);
    callout->SetLeaderTolerance(tolerance_);
    margins_.WriteTo(callout);
  }
  void ExchangeControls(ui::DataExchange& exchange) override {
    ExchangeNumericFields(exchange);
    ui::DDX_Check(exchange, border_.checkId, border_.on);
    ui::DDX_Check(exchange, accentBar_.checkId, accentBar_.on);
    ui::DDX_Check(exchange, leader_.checkId, leader_.on);
  }
  void PrepareControls() override {
    using namespace line_callout_ids;
    PrepareNumericFields();
    pictures_.Show(hWnd(), {{kStyleRadios[0], kStylePictures[0]},
                            {kStyleRadios[1], kStylePictures[1]},
                            {kStyleRadios[2], kStylePictures[2]},
                            {kStyleRadios[3], kStylePictures[3]},
                            {kStyleRadios[4], kStylePictures[4]},
                            {kStyleRadios[5], kStylePictures[5]},
                            {kStyleRadios[6], kStylePictures[6]}});
    CheckRadio(kLineCalloutStyleRadios, style_);
    RefreshSubSymbols();
    // The buttons were enabled by the refresh.
    if (ReadOnly()) quenta::DisableAllDialogControls(hWnd());
  }

 private:
  // One of the three parts: its check box and "Symbol..." button, its members, whether it is
  // switched on and the symbol held for it.
  template <class Sub>
  struct Part {
    int checkId;
    int buttonId;
    HRESULT (LineCallout::*get)(Sub**);
    HRESULT (LineCallout::*put)(Sub*);
    int on = 0;
    com::ComPtr<Sub> held;
  };

  template <class Sub>
  void HandlePart(Part<Sub>& part) {
    HandleCommand(part.checkId, win::BN_CLICKED, [this, &part] { SwitchPart(part); });
    HandleCommand(part.buttonId, win::BN_CLICKED, [this, &part] { SelectPart(part); });
  }

  // The callout's border, accent bar and leader, or those of a new line callout, held.
  void RefreshSubSymbols() {
    com::ComPtr<LineCallout> defaults;
    RefreshPart(border_, defaults);
    RefreshPart(accentBar_, defaults);
    RefreshPart(leader_, defaults);
    UpdateData(false);
  }
  template <class Sub>
  void RefreshPart(Part<Sub>& part, com::ComPtr<LineCallout>& defaults) {
    com::ComPtr<Sub> current;
    if (WorkingSymbol()) (WorkingSymbol()->*part.get)(current.ReleaseAndGetAddressOf());
    part.on = current ? 1 : 0;
    if (!current) {
      if (!defaults) CreateRunningAs(display::LineCalloutClass::kClsid, &defaults);
      if (defaults) (defaults.Get()->*part.get)(current.ReleaseAndGetAddressOf());
    }
    part.held = current;
    ItemAs<ui::Control>(part.buttonId).SetEnabled(part.on != 0);
  }

  // The part goes into the callout at once: the held symbol when switched on, else none.
  template <class Sub>
  void SwitchPart(Part<Sub>& part) {
    UpdateData(true);
    PutPart(part);
    ItemAs<ui::Control>(part.buttonId).SetEnabled(part.on != 0);
    Edited();
  }
  template <class Sub>
  void PutPart(const Part<Sub>& part) {
    if (WorkingSymbol()) (WorkingSymbol()->*part.put)(part.on ? part.held.Get() : nullptr);
  }

  // Only a part the callout has is offered to the selector; the chosen symbol is held.
  template <class Sub>
  void SelectPart(Part<Sub>& part) {
    if (!WorkingSymbol()) return;
    com::ComPtr<Sub> current;
    (WorkingSymbol()->*part.get)(current.ReleaseAndGetAddressOf());
    SelectSubSymbol(current.Get(), [&part](Sub* chosen) { part.held = chosen; });
  }

  double gap_ = 0;
  double tolerance_ = 0;
  LONG style_ = 0;
  CalloutMargins margins_;
  RadioPictures pictures_;
  Part<FillSymbol> border_{line_callout_ids::kBorderCheck,
                           line_callout_ids::kBorderButton,
                           &LineCallout::Border,
                           &LineCallout::SetBorder,
                           0,
                           nullptr};
  Part<ILineSymbol> accentBar_{line_callout_ids::kAccentBarCheck,
                               line_callout_ids::kAccentBarButton,
                               &LineCallout::AccentBar,
                               &LineCallout::SetAccentBar,
                               0,
                               nullptr};
  Part<ILineSymbol> leader_{line_callout_ids::kLeaderCheck,
                            line_callout_ids::kLeaderButton,
                            &LineCallout::LeaderLine,
                            &LineCallout::SetLeaderLine,
                            0,
                            nullptr};
};

SymbolDialogPage* MakeLineCalloutPage(bool readOnly) {
  return new CLineCalloutPage(readOnly);
}

}  // namespace symbology
