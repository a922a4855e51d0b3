// The Cartographic Line page: the line's colour and width, its caps and its joins.
#include "FieldRanges.h"
#include "display/SymbolInterfaces.h"
#include "symbology/pages/LinePageIds.h"
#include "symbology/pages/LinePages.h"
#include "symbology/pages/SymbolDialogPageOf.h"
#include "ui/OptionButton.h"

namespace symbology {

// Width and colour pass through the control exchange, while cap and join change only by a radio
// click or a read from the symbol. WriteProperties puts all four back together.
class CCartographicLinePage final : public SymbolDialogPageOf<CartographicLineSymbol> {
 public:
  CCartographicLinePage() : SymbolDialogPageOf(cartographic_line_ids::kDialog) {
    using namespace cartographic_line_ids;
    AddNumericFields({{FieldKind::Length, kWidthEdit, kWidthSpin, &width_, kUnsignedFieldRange,
                       kUnsignedFieldRange, false}});
    WriteOnNotice(kColorButton, win::BN_CLICKED);
    // The loop counter is both the index of the radio and the value stored: a click on the third
    // cap radio puts 2 into cap_. The counter is captured by value because the loop is long over
    // when a click arrives; the member is reached through the page.
    for (LONG cap = 0; cap < 3; ++cap)
      HandleCommand(kCapRadios[cap], win::BN_CLICKED, [this, cap] { Choose(cap_, cap); });
    for (LONG join = 0; join < 3; ++join)
      HandleCommand(kJoinRadios[join], win::BN_CLICKED, [this, join] { Choose(join_, join); });
  }

 protected:
  void ReadProperties() override {
    CartographicLineSymbol* symbol = WorkingSymbol();
    symbol->Join(&join_);
    symbol->Cap(&cap_);
    symbol->Width(&width_);
    symbol->Color(color_.ReleaseAndGetAddressOf());
  }
  void WriteProperties() override {
    CartographicLineSymbol* symbol = WorkingSymbol();
    symbol->SetJoin(join_);
    symbol->SetCap(cap_);
    symbol->SetWidth(width_);
    symbol->SetColor(color_.Get());
  }
  void ExchangeControls(ui::DataExchange& exchange) override {
    // The button has to be bound before ExchangeColor below works with it.
    BindColorButton(exchange, cartographic_line_ids::kColorButton, colorButton_);
    ExchangeNumericFields(exchange);
    ExchangeColor(exchange, colorButton_, color_);
  }
  // A cap or join of another value checks no radio; it is written back as it was.
  void PrepareControls() override {
    // The range test also guards the array: a cap of 3 would index past its three radios.
    if (cap_ >= 0 && cap_ < 3) ItemAs<ui::OptionButton>(kCapRadios[cap_]).SetValue(true);
    if (join_ >= 0 && join_ < 3) ItemAs<ui::OptionButton>(kJoinRadios[join_]).SetValue(true);
    PrepareNumericFields();
  }

 private:
  // By value: butt, round, square caps; miter, round, bevel joins.
  static constexpr int kCapRadios[] = {cartographic_line_ids::kButtRadio,
                                       cartographic_line_ids::kRoundCapRadio,
                                       cartographic_line_ids::kSquareRadio};
  // The position is the value written to the symbol, so the order must not change: the round join
  // is entry 1.
  static constexpr int kJoinRadios[] = {cartographic_line_ids::kMiterRadio,
                                        cartographic_line_ids::kRoundJoinRadio,
                                        cartographic_line_ids::kBevelRadio};

  // The member is set before Edited(), which leads to the write; the other way round the symbol
  // would get the former choice.
  void Choose(LONG& member, LONG value) {
    member = value;
    Edited();
  }

  double width_ = 0;
  // Holds whatever the symbol reported, so it may lie outside 0 to 2 until a radio is clicked.
  LONG cap_ = 0;
  LONG join_ = 0;
  com::ComPtr<IColor> color_;
  morrow::QwColorButton colorButton_;
};

// The flag is not used; the page is built the same way for either value.
SymbolDialogPage* MakeCartographicLinePage(bool /*readOnly*/) {
  return new CCartographicLinePage();
}

}  // namespace symbology
