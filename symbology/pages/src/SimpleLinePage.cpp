// The Simple Line page: the line's colour, style and width. A style other than "Solid" draws
// one pixel wide: the page then shows width 1 (or keeps 0) with the edit disabled, and gives the
// width back when "Solid" is chosen again.
#include "display/SymbolInterfaces.h"
#include "symbology/pages/LinePageIds.h"
#include "symbology/pages/LinePages.h"
#include "symbology/pages/SymbolDialogPageOf.h"
#include "ui/ComboBox.h"
#include "ui/TextBox.h"

namespace symbology {

class CSimpleLinePage final : public SymbolDialogPageOf<SimpleLineSymbol> {
 public:
  CSimpleLinePage() : SymbolDialogPageOf(simple_line_ids::kDialog) {
    using namespace simple_line_ids;
    // The width warns above 100 points while its spin goes higher.
    AddNumericFields(
        {{FieldKind::Length, kWidthEdit, kWidthSpin, &width_, {0, 100}, {0, 32767}, false}});
    WriteOnNotice(kColorButton, win::BN_CLICKED);
    HandleCommand(kStyleList, win::CBN_SELCHANGE, [this] {
      if (!Initialised()) return;
      UpdateData(true);
      ApplyWidthRule();
      MembersEdited();
    });
  }

  bool OnInitDialog() override {
    auto& styles = ItemAs<ui::ComboBox>(simple_line_ids::kStyleList);
    for (const char* style : {"Solid", "Dashed", "Dotted", "Dash-Dot", "Dash-Dot-Dot", "Null"})
      styles.AddItem(style);
    return SymbolDialogPageOf::OnInitDialog();
  }

 protected:
  void ReadProperties() override {
    SimpleLineSymbol* symbol = WorkingSymbol();
    symbol->Style(&style_);
    symbol->Color(color_.ReleaseAndGetAddressOf());
    symbol->Width(&width_);
  }
  void WriteProperties() override {
    SimpleLineSymbol* symbol = WorkingSymbol();
    // A list never shown has no selection: the style read stays.
    const auto* styles = dynamic_cast<ui::ComboBox*>(Item(simple_line_ids::kStyleList));
    if (styles && styles->ListIndex() >= 0) style_ = styles->ListIndex();
    symbol->SetStyle(style_);
    symbol->SetColor(color_.Get());
    symbol->SetWidth(width_);
  }
  void ExchangeControls(ui::DataExchange& exchange) override {
    BindColorButton(exchange, simple_line_ids::kColorButton, colorButton_);
    ExchangeNumericFields(exchange);
    ExchangeColor(exchange, colorButton_, color_);
  }
  void PrepareControls() override {
    ItemAs<ui::ComboBox>(simple_line_ids::kStyleList).SetListIndex(style_);
    savedWidth_ = width_;
    PrepareNumericFields();
    SetInitialised(true);
    ApplyWidthRule();
  }

 private:
  static constexpr LONG kSolid = 0;

  void ApplyWidthRule() {
    if (!Initialised()) return;
    auto& edit = ItemAs<ui::TextBox>(simple_line_ids::kWidthEdit);
    const bool solid = ItemAs<ui::ComboBox>(simple_line_ids::kStyleList).ListIndex() == kSolid;
    if (!solid && edit.Enabled()) {
      savedWidth_ = width_;
      if (width_ != 0.0 && width_ != 1.0) {
        width_ = 1.0;
        WriteNumericEdit(*this, edit, width_, true);
      }
      edit.SetEnabled(false);
    } else if (solid && !edit.Enabled()) {
      width_ = savedWidth_;
      WriteNumericEdit(*this, edit, width_, true);
      edit.SetEnabled(true);
    }
  }

  double width_ = 0;
  double savedWidth_ = 0;
  LONG style_ = 0;
  com::ComPtr<IColor> color_;
  morrow::QwColorButton colorButton_;
};

SymbolDialogPage* MakeSimpleLinePage(bool /*readOnly*/) {
  return new CSimpleLinePage();
}

}  // namespace symbology
