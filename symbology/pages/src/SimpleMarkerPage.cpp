// The Simple Marker page: the marker's colour, style, size and offsets, and its outline.
#include "FieldRanges.h"
#include "display/SymbolInterfaces.h"
#include "symbology/pages/MarkerPageIds.h"
#include "symbology/pages/MarkerPages.h"
#include "symbology/pages/SymbolDialogPageOf.h"
#include "ui/ComboBox.h"

namespace symbology {

// Edits travel in two steps: ExchangeControls moves values between the controls and these members,
// and WriteProperties copies the members onto the working symbol. The style is the exception,
// since its list takes no part in the exchange.
class CSimpleMarkerPage final : public SymbolDialogPageOf<SimpleMarkerSymbol> {
 public:
  CSimpleMarkerPage() : SymbolDialogPageOf(simple_marker_ids::kDialog) {
    using namespace simple_marker_ids;
    // Each entry hands the base a pointer to a member, so the base's field code reads and writes
    // these doubles directly. Size and outline size use the unsigned range, while the offsets may
    // go below zero.
    AddNumericFields({
        {FieldKind::Length, kSizeEdit, kSizeSpin, &size_, kUnsignedFieldRange, kUnsignedFieldRange,
         false},
        {FieldKind::Length, kOutlineSizeEdit, kOutlineSizeSpin, &outlineSize_, kUnsignedFieldRange,
         kUnsignedFieldRange, false},
        {FieldKind::Length, kXOffsetEdit, kXOffsetSpin, &xOffset_, kSignedFieldRange,
         kSignedFieldRange},
        {FieldKind::Length, kYOffsetEdit, kYOffsetSpin, &yOffset_, kSignedFieldRange,
         kSignedFieldRange},
    });
    WriteOnNotice(kColorButton, win::BN_CLICKED);
    WriteOnNotice(kOutlineColorButton, win::BN_CLICKED);
    // The position in the list is itself the style value, with no table in between. It is taken
    // here because Edited reads back only what ExchangeControls covers.
    HandleCommand(kStyleList, win::CBN_SELCHANGE, [this] {
      style_ = ItemAs<ui::ComboBox>(simple_marker_ids::kStyleList).ListIndex();
      Edited();
    });
    // The exchange has to come first: EnableOutlineControls looks at useOutline_, which holds the
    // old state of the check box until the controls are read.
    HandleCommand(kOutlineCheck, win::BN_CLICKED, [this] {
      UpdateData(true);
      EnableOutlineControls();
      Edited();
    });
  }

  bool OnInitDialog() override {
    // The order of these names fixes which style each position stands for, so a new style has to
    // be placed where its value says. The list is filled before PrepareControls selects style_ in
    // it.
    auto& styles = ItemAs<ui::ComboBox>(simple_marker_ids::kStyleList);
    for (const char* style : {"Circle", "Square", "Cross", "X", "Diamond"}) styles.AddItem(style);
    return SymbolDialogPageOf::OnInitDialog();
  }

 protected:
  void ReadProperties() override {
    SimpleMarkerSymbol* symbol = WorkingSymbol();
    symbol->Color(color_.ReleaseAndGetAddressOf());
    symbol->Style(&style_);
    VARIANT_BOOL outline = VARIANT_FALSE;
    symbol->Outline(&outline);
    // VARIANT_TRUE is -1, whereas the check box exchange works with 0 and 1, so the flag is
    // translated here and back again in WriteProperties.
    useOutline_ = outline == VARIANT_TRUE ? 1 : 0;
    symbol->OutlineSize(&outlineSize_);
    symbol->OutlineColor(outlineColor_.ReleaseAndGetAddressOf());
    symbol->Size(&size_);
    symbol->XOffset(&xOffset_);
    symbol->YOffset(&yOffset_);
  }
  void WriteProperties() override {
    SimpleMarkerSymbol* symbol = WorkingSymbol();
    symbol->SetStyle(style_);
    symbol->SetColor(color_.Get());
    symbol->SetSize(size_);
    symbol->SetOutline(useOutline_ ? VARIANT_TRUE : VARIANT_FALSE);
    symbol->SetOutlineColor(outlineColor_.Get());
    symbol->SetOutlineSize(outlineSize_);
    symbol->SetXOffset(xOffset_);
    symbol->SetYOffset(yOffset_);
  }
  void ExchangeControls(ui::DataExchange& exchange) override {
    using namespace simple_marker_ids;
    // Both buttons are bound before ExchangeColor uses them further down.
    BindColorButton(exchange, kColorButton, colorButton_);
    BindColorButton(exchange, kOutlineColorButton, outlineColorButton_);
    ui::DDX_Check(exchange, kOutlineCheck, useOutline_);
    ExchangeNumericFields(exchange);
    ExchangeColor(exchange, colorButton_, color_);
    ExchangeColor(exchange, outlineColorButton_, outlineColor_);
  }
  // The list shows the symbol's style; it goes back unchanged until the user picks another.
  void PrepareControls() override {
    PrepareNumericFields();
    ItemAs<ui::ComboBox>(simple_marker_ids::kStyleList).SetListIndex(style_);
    // Puts the outline controls in step with the flag read from the symbol; afterwards only a
    // click on the check box changes them.
    EnableOutlineControls();
  }

 private:
  // Their labels stay enabled.
  void EnableOutlineControls() {
    using namespace simple_marker_ids;
    for (int id : {kOutlineSizeSpin, kOutlineSizeEdit, kOutlineColorButton})
      ItemAs<ui::Control>(id).SetEnabled(useOutline_ != 0);
  }

  LONG style_ = 0;
  int useOutline_ = 0;
  double size_ = 0;
  double outlineSize_ = 0;
  double xOffset_ = 0;
  double yOffset_ = 0;
  com::ComPtr<IColor> color_;
  com::ComPtr<IColor> outlineColor_;
  morrow::QwColorButton colorButton_;
  morrow::QwColorButton outlineColorButton_;
};

// The read-only flag is not used, so the page behaves the same whichever value is passed.
SymbolDialogPage* MakeSimpleMarkerPage(bool /*readOnly*/) {
  return new CSimpleMarkerPage();
}

}  // namespace symbology
