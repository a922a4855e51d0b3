#include "TestFillPage.h"

#include "symbology/framework/ModuleApp.h"
#include "win/Resources.h"

namespace symbology::testing {
namespace {

using namespace win;

constexpr DWORD kShownTestControl = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

DialogTemplate TestFillDialog() {
  return {kTestFillDialog,
          "Test Fill",
          200,
          100,
          WS_CHILD,
          "MS Shell Dlg",
          8,
          {
              {kOffsetEdit, kEditClass, "", 10, 10, 40, 12, kShownTestControl | ES_AUTOHSCROLL, 0},
              {kOffsetSpin, kUpDownClass, "", 50, 10, 10, 12,
               WS_CHILD | WS_VISIBLE | UDS_AUTOBUDDY | UDS_SETBUDDYINT, 0},
              {kAngleEdit, kEditClass, "", 10, 30, 40, 12, kShownTestControl | ES_AUTOHSCROLL, 0},
              {kColorButton, kButtonClass, "", 10, 50, 40, 14, kShownTestControl, 0},
              {kOutlineButton, kButtonClass, "Outline...", 60, 50, 50, 14, kShownTestControl, 0},
          }};
}

}  // namespace

TestFillPage::TestFillPage(bool readOnly) : SymbolDialogPageOf(kTestFillDialog, readOnly) {
  HandleNumericField(FieldKind::Length, kOffsetEdit, kOffsetSpin, offset_, kOffsetBounds);
  HandleNumericField(FieldKind::Angle, kAngleEdit, 0, angle_);
  WriteOnNotice(kColorButton, BN_CLICKED);
  HandleCommand(kOutlineButton, BN_CLICKED, [this] {
    SelectSubSymbol(outline_.Get(), [this](ILineSymbol* chosen) { outline_ = chosen; });
  });
}

void TestFillPage::ReadProperties() {
  WorkingSymbol()->Offset(&offset_);
  WorkingSymbol()->Angle(&angle_);
  WorkingSymbol()->Color(color_.ReleaseAndGetAddressOf());
  WorkingSymbol()->Outline(outline_.ReleaseAndGetAddressOf());
}

void TestFillPage::WriteProperties() {
  WorkingSymbol()->SetOffset(offset_);
  WorkingSymbol()->SetAngle(angle_);
  WorkingSymbol()->SetColor(color_.Get());
  WorkingSymbol()->SetOutline(outline_.Get());
}

void TestFillPage::ExchangeControls(ui::DataExchange& exchange) {
  ++exchanges;
  BindEdit(exchange, kOffsetEdit, offsetEdit_);
  BindEdit(exchange, kAngleEdit, angleEdit_);
  BindColorButton(exchange, kColorButton, colorButton_);
  ExchangeNumericField(exchange, FieldKind::Length, kOffsetEdit, offset_, kOffsetBounds);
  ExchangeNumericField(exchange, FieldKind::Angle, kAngleEdit, angle_);
  ExchangeColor(exchange, colorButton_, color_);
}

void TestFillPage::PrepareControls() {
  ItemAs<ui::UpDown>(kOffsetSpin).SetRange(-32767, 32767);
}

SymbolDialogPage* MakeTestFillPage(bool readOnly) {
  return new TestFillPage(readOnly);
}

void PrepareTestModule() {
  static const bool prepared = [] {
    RegisterResources(TheModuleApp().AppName(), 0, {{TestFillDialog()}, {}, {}, {}, {}});
    return TheModuleApp().InitInstance();
  }();
  (void)prepared;
}

}  // namespace symbology::testing
