// The Fill Properties page: where a fill pattern's markers sit and how far apart.
#include "FieldRanges.h"
#include "display/SymbolInterfaces.h"
#include "symbology/pages/FillPageIds.h"
#include "symbology/pages/FillPages.h"
#include "symbology/pages/SymbolDialogPageOf.h"

namespace symbology {

// The four doubles stand between the symbol and the edits: ReadProperties fills them from the
// working symbol, the field exchange works on them through the pointers given in the constructor,
// and WriteProperties puts them back. A further field needs a member, a table row, a read and a
// write.
class CFillPropertiesPage final : public SymbolDialogPageOf<FillProperties> {
 public:
  CFillPropertiesPage() : SymbolDialogPageOf(fill_properties_ids::kDialog) {
    using namespace fill_properties_ids;
    // One range serves as both the value's bounds and the spin's range, -32767 to 32767, so
    // negative offsets and separations are accepted.
    constexpr FieldBounds kRange = kSignedFieldRange;
    AddNumericFields({
        {FieldKind::Length, kXOffsetEdit, kXOffsetSpin, &xOffset_, kRange, kRange},
        {FieldKind::Length, kYOffsetEdit, kYOffsetSpin, &yOffset_, kRange, kRange},
        {FieldKind::Length, kXSeparationEdit, kXSeparationSpin, &xSeparation_, kRange, kRange},
        {FieldKind::Length, kYSeparationEdit, kYSeparationSpin, &ySeparation_, kRange, kRange},
    });
  }

 protected:
  // Uses the working symbol without a test, so the page must have one by then.
  void ReadProperties() override {
    FillProperties* symbol = WorkingSymbol();
    symbol->XOffset(&xOffset_);
    symbol->YOffset(&yOffset_);
    symbol->XSeparation(&xSeparation_);
    symbol->YSeparation(&ySeparation_);
  }
  void WriteProperties() override {
    FillProperties* symbol = WorkingSymbol();
    symbol->SetXOffset(xOffset_);
    symbol->SetYOffset(yOffset_);
    symbol->SetXSeparation(xSeparation_);
    symbol->SetYSeparation(ySeparation_);
  }
  void ExchangeControls(ui::DataExchange& exchange) override { ExchangeNumericFields(exchange); }
  void PrepareControls() override { PrepareNumericFields(); }

 private:
  double xOffset_ = 0;
  double yOffset_ = 0;
  double xSeparation_ = 0;
  double ySeparation_ = 0;
};

// The flag has no effect on this page. The page comes from new and is the caller's to manage.
SymbolDialogPage* MakeFillPropertiesPage(bool /*readOnly*/) {
  return new CFillPropertiesPage();
}

}  // namespace symbology
