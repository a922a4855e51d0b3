// The Hash Line page: the angle of the hashes and the line they are drawn with.
#include "display/SymbolInterfaces.h"
#include "symbology/pages/LinePageIds.h"
#include "symbology/pages/LinePages.h"
#include "symbology/pages/SymbolDialogPageOf.h"

namespace symbology {

class CHashLinePage final : public SymbolDialogPageOf<HashLineSymbol> {
 public:
  CHashLinePage() : SymbolDialogPageOf(hash_line_ids::kDialog) {
    using namespace hash_line_ids;
    AddNumericFields(
        {{FieldKind::Angle, kAngleEdit, kAngleSpin, &angle_, kAngleBounds, kAngleBounds}});
    HandleCommand(kHashSymbolButton, win::BN_CLICKED, [this] {
      // The choice is only held here; it reaches the line symbol when WriteProperties next runs.
      SelectSubSymbol(hashSymbol_.Get(), [this](ILineSymbol* chosen) { hashSymbol_ = chosen; });
    });
  }

 protected:
  void ReadProperties() override {
    HashLineSymbol* symbol = WorkingSymbol();
    symbol->Angle(&angle_);
    // ReleaseAndGetAddressOf lets go of the symbol held before the getter stores the new one;
    // without it, each further read would leak a reference.
    symbol->HashSymbol(hashSymbol_.ReleaseAndGetAddressOf());
  }
  void WriteProperties() override {
    HashLineSymbol* symbol = WorkingSymbol();
    symbol->SetAngle(angle_);
    // Written on each pass, even when only the angle changed, so hashSymbol_ must hold the symbol
    // read or chosen last.
    symbol->SetHashSymbol(hashSymbol_.Get());
  }
  void ExchangeControls(ui::DataExchange& exchange) override { ExchangeNumericFields(exchange); }
  void PrepareControls() override { PrepareNumericFields(); }

 private:
  double angle_ = 0;
  com::ComPtr<ILineSymbol> hashSymbol_;
};

// The page is the same whether or not read-only is asked for.
SymbolDialogPage* MakeHashLinePage(bool /*readOnly*/) {
  return new CHashLinePage();
}

}  // namespace symbology
