/*
 * Builds a small dialog page for line fill symbols on the shared page base, for tests to drive.
 * The constructor ties control ids to fields; ReadProperties fills the fields from the working
 * symbol, ExchangeControls moves them to and from the controls, and WriteProperties stores them
 * back. PrepareTestModule has to run before a page is made, because it registers the dialog that
 * the page names by id.
 */
#include "TestFillPage.h"

#include "modulestartup/ModuleApp.h"
#include "symbology/pages/PageResources.h"
#include "win/Resources.h"

namespace symbology::testing {
namespace {

constexpr win::DWORD kShownTestControl = win::WS_CHILD | win::WS_VISIBLE | win::WS_TABSTOP;

// The spin must stay right after the offset edit: UDS_AUTOBUDDY pairs it with the control before
// it.
win::DialogTemplate TestFillDialog() {
  return {
      kTestFillDialog,
      "Test Fill",
      200,
      100,
      win::WS_CHILD,
      "MS Shell Dlg",
      8,
      {
          {kOffsetEdit, win::kEditClass, "", 10, 10, 40, 12,
           kShownTestControl | win::ES_AUTOHSCROLL, 0},
          {kOffsetSpin, win::kUpDownClass, "", 50, 10, 10, 12,
           win::WS_CHILD | win::WS_VISIBLE | win::UDS_AUTOBUDDY | win::UDS_SETBUDDYINT, 0},
          {kAngleEdit, win::kEditClass, "", 10, 30, 40, 12, kShownTestControl | win::ES_AUTOHSCROLL,
           0},
          {kColorButton, win::kButtonClass, "", 10, 50, 40, 14, kShownTestControl, 0},
          {kOutlineButton, win::kButtonClass, "Outline...", 60, 50, 50, 14, kShownTestControl, 0},
      }};
}

}  // namespace

TestFillPage::TestFillPage(bool readOnly) : SymbolDialogPageOf(kTestFillDialog, readOnly) {
  HandleNumericField(FieldKind::Length, kOffsetEdit, kOffsetSpin, offset_, kOffsetBounds);
  // The 0 stands where the offset has its spin's id: the angle has none.
  HandleNumericField(FieldKind::Angle, kAngleEdit, 0, angle_);
  WriteOnNotice(kColorButton, win::BN_CLICKED);
  HandleCommand(kOutlineButton, win::BN_CLICKED, [this] {
    // The callback only stores the chosen symbol in the field; it reaches the working symbol
    // through WriteProperties.
    SelectSubSymbol(outline_.Get(), [this](ILineSymbol* chosen) { outline_ = chosen; });
  });
}

void TestFillPage::ReadProperties() {
  WorkingSymbol()->Offset(&offset_);
  WorkingSymbol()->Angle(&angle_);
  WorkingSymbol()->Color(color_.ReleaseAndGetAddressOf());
  WorkingSymbol()->Outline(outline_.ReleaseAndGetAddressOf());
}

// Writes all four fields whichever one was edited, so they must have been read from the same
// symbol before.
void TestFillPage::WriteProperties() {
  WorkingSymbol()->SetOffset(offset_);
  WorkingSymbol()->SetAngle(angle_);
  WorkingSymbol()->SetColor(color_.Get());
  WorkingSymbol()->SetOutline(outline_.Get());
}

void TestFillPage::ExchangeControls(ui::DataExchange& exchange) {
  // Counted so that a test can show that no exchange took place.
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
  // A static local is initialised once per process, so later calls do nothing. The resources are
  // registered before the module starts.
  static const bool prepared = [] {
    RegisterPageDialogs(TheModuleApp().AppName());
    win::RegisterResources(TheModuleApp().AppName(), 0, {{TestFillDialog()}, {}, {}, {}, {}});
    return TheModuleApp().InitInstance();
  }();
  (void)prepared;
}

}  // namespace symbology::testing
