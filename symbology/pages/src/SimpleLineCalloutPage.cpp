// The Simple Line Callout page: leader tolerance, leader line and whether the leader snaps to
// the text by itself.
#include "FieldRanges.h"
#include "display/TextInterfaces.h"
#include "quenta/DialogControls.h"
#include "symbology/pages/SymbolDialogPageOf.h"
#include "symbology/pages/TextBackgroundPageIds.h"
#include "symbology/pages/TextBackgroundPages.h"

namespace symbology {

// Holds the tolerance, the snap flag and the leader line between ReadProperties and
// WriteProperties. A read-only page shows the same values but has its controls disabled and never
// reaches the base class's ApplyToObject.
class CSimpleLineCalloutPage final : public SymbolDialogPageOf<SimpleLineCallout> {
 public:
  explicit CSimpleLineCalloutPage(bool readOnly)
      : SymbolDialogPageOf(simple_line_callout_ids::kDialog, readOnly) {
    using namespace simple_line_callout_ids;
    AddNumericFields({{FieldKind::Length, kToleranceEdit, kToleranceSpin, &tolerance_,
                       kUnsignedFieldRange, kUnsignedFieldRange, false}});
    // The check box has no handler of its own; its state reaches autoSnap_ through
    // ExchangeControls.
    WriteOnNotice(kAutoSnapCheck, win::BN_CLICKED);
    HandleCommand(kSymbolButton, win::BN_CLICKED, [this] { SelectLeaderLine(); });
  }

  bool OnInitDialog() override {
    const bool result = SymbolDialogPageOf::OnInitDialog();
    // Done after the base class has set the page up, so controls it may have enabled are disabled
    // as well.
    if (ReadOnly()) quenta::DisableAllDialogControls(hWnd());
    return result;
  }

  // A read-only page changes no target.
  int32_t ApplyToObject(IUnknown* target) override {
    // Returns before the base class sees the target, so this holds even if a member has changed.
    if (ReadOnly()) return 1;
    return SymbolDialogPageOf::ApplyToObject(target);
  }

 protected:
  void ReadProperties() override {
    SimpleLineCallout* callout = WorkingSymbol();
    callout->LeaderTolerance(&tolerance_);
    // Starts as false, so a getter that sets nothing reads as no snapping.
    VARIANT_BOOL autoSnap = VARIANT_FALSE;
    callout->AutoSnap(&autoSnap);
    // Any value but VARIANT_FALSE counts as on, and the check box gets a plain 1 or 0.
    autoSnap_ = autoSnap != VARIANT_FALSE ? 1 : 0;
    callout->LeaderLine(leaderLine_.ReleaseAndGetAddressOf());
  }
  void WriteProperties() override {
    SimpleLineCallout* callout = WorkingSymbol();
    callout->SetLeaderTolerance(tolerance_);
    callout->SetLeaderLine(leaderLine_.Get());
    // Turned back into VARIANT_TRUE, which is -1, rather than passing the 1 of the check box.
    callout->SetAutoSnap(autoSnap_ ? VARIANT_TRUE : VARIANT_FALSE);
  }
  void ExchangeControls(ui::DataExchange& exchange) override {
    ExchangeNumericFields(exchange);
    ui::DDX_Check(exchange, simple_line_callout_ids::kAutoSnapCheck, autoSnap_);
  }
  void PrepareControls() override { PrepareNumericFields(); }

 private:
  // Only a leader line the callout has is offered to the selector; the chosen one is held.
  void SelectLeaderLine() {
    // The button can do nothing without a working symbol to take the line from.
    if (!WorkingSymbol()) return;
    com::ComPtr<ILineSymbol> current;
    WorkingSymbol()->LeaderLine(current.ReleaseAndGetAddressOf());
    // The callout is not changed here: the line waits in leaderLine_ until WriteProperties sets
    // it. The smart pointer holds its own reference, so the line outlives the callback.
    SelectSubSymbol(current.Get(), [this](ILineSymbol* chosen) { leaderLine_ = chosen; });
  }

  double tolerance_ = 0;
  int autoSnap_ = 0;
  com::ComPtr<ILineSymbol> leaderLine_;
};

// Passes the read-only flag on, since this page acts on it both at start and when applying.
SymbolDialogPage* MakeSimpleLineCalloutPage(bool readOnly) {
  return new CSimpleLineCalloutPage(readOnly);
}

}  // namespace symbology
