/*
 * Carries values between a page's controls, its members and the working symbol. A control's notice
 * reaches Edited, which reads the controls into the members, writes the members to the symbol and
 * marks the page as modified. Two flags keep this path closed at the wrong time: initialised_
 * until the first activation has prepared the controls, and fillingControls_ while an exchange is
 * filling them. Derived pages register their handlers and supply the steps for reading, writing
 * and exchanging. The numeric, radio and colour helpers work on references to the members of those
 * pages.
 */
#include "symbology/pages/SymbolDialogPage.h"

#include "com/Types.h"
#include "modulestartup/ModuleApp.h"
#include "sheda/CustomText.h"
#include "symbology/framework/EditingInterfaces.h"
#include "symbology/framework/RunningObject.h"
#include "ui/CommandButton.h"
#include "ui/ModuleState.h"
#include "ui/OptionButton.h"
#include "ui/UpDown.h"

namespace symbology {
namespace {

// Marks the page as filling its controls for the life of an exchange into them.
class FillingControls {
 public:
  // Keeps the earlier state of the flag, so when one filling runs inside another, the end of the
  // inner one does not reopen the page to edits.
  explicit FillingControls(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
  ~FillingControls() { flag_ = before_; }
  FillingControls(const FillingControls&) = delete;
  FillingControls& operator=(const FillingControls&) = delete;

 private:
  bool& flag_;
  bool before_;
};

}  // namespace

SymbolDialogPage::SymbolDialogPage(win::UINT dialogId, bool readOnly)
    : CComPropertyPage(TheModuleApp().ResourceInstance(), dialogId, 0), readOnly_(readOnly) {}

// The order matters: the controls are read while units_ still holds the old units, or a number
// typed in inches would be taken for one in the new units. Before the first activation only the
// units and the derived page's own state change.
void SymbolDialogPage::ChangeUnits(int32_t units) {
  if (units == units_) return;
  if (initialised_) UpdateData(true);
  units_ = units;
  OnUnitsChanged();
  if (initialised_) UpdateData(false);
}

void SymbolDialogPage::WriteToSymbol() {
  // Controls never filled hold no values of the symbol: the members are what there is.
  if (controlsFilled_) UpdateData(true);
  if (HoldsSymbol()) WriteProperties();
}

bool SymbolDialogPage::OnSetActive() {
  if (IsFirstActivation()) {
    PrepareControls();
    // Set after PrepareControls, so notices raised while the controls are being prepared do not
    // count as edits.
    initialised_ = true;
  }
  return CComPropertyPage::OnSetActive();
}

bool SymbolDialogPage::OnApply() {
  ui::ModuleStateScope moduleState(TheModuleApp().State());
  WriteToSymbol();
  return CComPropertyPage::OnApply();
}

void SymbolDialogPage::DoDataExchange(ui::DataExchange& exchange) {
  // Filling an edit tells of its change; the members it would read back are not all shown yet.
  if (exchange.SaveAndValidate()) {
    ExchangeControls(exchange);
    return;
  }
  // Lives to the end of the function and so covers the whole filling. controlsFilled_ is set only
  // after that, and from then on WriteToSymbol may read the controls.
  FillingControls filling(fillingControls_);
  ExchangeControls(exchange);
  controlsFilled_ = true;
}

void SymbolDialogPage::Edited() {
  if (!initialised_ || fillingControls_) return;
  WriteToSymbol();
  SetModified();
}

// For changes already made in the members. Unlike Edited it does not read the controls first,
// which would overwrite the new values with what the controls still show.
void SymbolDialogPage::MembersEdited() {
  if (!initialised_ || fillingControls_) return;
  if (HoldsSymbol()) WriteProperties();
  SetModified();
}

void SymbolDialogPage::WriteOnNotice(int id, win::WORD code) {
  HandleCommand(id, code, [this] { Edited(); });
}

// The handlers keep a reference to `value`, which therefore has to live as long as the page. They
// add clamping on leaving the edit to what an unclamped field does.
void SymbolDialogPage::HandleNumericField(FieldKind kind, int editId, int spinId, double& value,
                                          FieldBounds bounds) {
  HandleUnclampedField(kind, editId, spinId, value);
  HandleCommand(editId, win::EN_KILLFOCUS,
                [this, kind, editId, &value, bounds] { LeaveField(kind, editId, value, bounds); });
}

void SymbolDialogPage::HandleUnclampedField(FieldKind kind, int editId, int spinId, double& value) {
  WriteOnNotice(editId, win::EN_CHANGE);
  // A spin id of 0 means the field has no arrows.
  if (spinId == 0) return;
  // The control sends this notice before it moves, so the spin is first set to the field's current
  // value and the step starts from there. Returning 0 lets the step go ahead.
  HandleNotify(spinId, win::UDN_DELTAPOS, [this, kind, spinId, &value](win::NMHDR&) {
    SetSpinToField(*this, ItemAs<ui::UpDown>(spinId), value, kind == FieldKind::Length);
    return win::LRESULT{0};
  });
}

void SymbolDialogPage::LeaveField(FieldKind kind, int editId, double& value, FieldBounds bounds) {
  // Reads the typed text into `value` first, so that the clamping works on what the user has just
  // left.
  Edited();
  auto& edit = ItemAs<ui::TextBox>(editId);
  if (kind == FieldKind::Angle) {
    ClampAngleEdit(value, edit);
  } else {
    ClampEditValue(*this, value, edit, bounds, kind == FieldKind::Length);
  }
}

void SymbolDialogPage::AddNumericFields(std::vector<NumericField> fields) {
  for (NumericField& field : fields) {
    HandleNumericField(field.kind, field.editId, field.spinId, *field.value, field.bounds);
    // The format helper is held by pointer, so its address stays the same when the vector grows.
    numericFields_.push_back({field, std::make_unique<sheda::CFormatEdit>()});
  }
}

void SymbolDialogPage::ExchangeNumericFields(ui::DataExchange& exchange) {
  // A separate first pass, so that each edit has its format helper before any value is moved.
  for (BoundField& bound : numericFields_) BindEdit(exchange, bound.field.editId, *bound.edit);
  for (BoundField& bound : numericFields_) {
    const NumericField& field = bound.field;
    ExchangeNumericField(exchange, field.kind, field.editId, *field.value, field.bounds);
  }
}

void SymbolDialogPage::PrepareNumericFields() {
  for (BoundField& bound : numericFields_) {
    const NumericField& field = bound.field;
    if (field.spinId != 0)
      ItemAs<ui::UpDown>(field.spinId)
          .SetRange(static_cast<int32_t>(field.spinRange.minimum),
                    static_cast<int32_t>(field.spinRange.maximum));
    if (!field.allowNegative) bound.edit->SetAllowNegative(false);
    if (!field.allowDecimals) bound.edit->SetAllowDecimals(false);
  }
}

void SymbolDialogPage::HandleRadios(RadioValues radios, LONG& member) {
  for (const auto& [id, value] : radios)
    HandleCommand(id, win::BN_CLICKED, [this, &member, value = value] {
      member = value;
      Edited();
    });
}

void SymbolDialogPage::CheckRadio(RadioValues radios, LONG member) {
  // Sets each button of the group, clearing the others as well as checking the match.
  for (const auto& [id, value] : radios) ItemAs<ui::OptionButton>(id).SetValue(value == member);
}

void SymbolDialogPage::BindEdit(ui::DataExchange& exchange, int id, sheda::CFormatEdit& edit) {
  ui::TextBox* box = nullptr;
  ui::DDX_Control(exchange, id, box);
  // An exchange runs many times for one window; the helper is attached again only when the control
  // is a different one.
  if (edit.Edit() != box) edit.Attach(*box);
}

void SymbolDialogPage::BindColorButton(ui::DataExchange& exchange, int id,
                                       morrow::QwColorButton& button) {
  ui::CommandButton* control = nullptr;
  ui::DDX_Control(exchange, id, control);
  if (button.Button() != control) button.Attach(*control);
}

void SymbolDialogPage::ExchangeNumericField(ui::DataExchange& exchange, FieldKind kind, int id,
                                            double& value, FieldBounds bounds) {
  // While saving, an emptied edit leaves the member as it was and brings up no warning.
  if (ItemAs<ui::TextBox>(id).Text().empty()) return;
  if (kind == FieldKind::Length) {
    DDX_LengthText(*this, exchange, id, value);
  } else if (kind == FieldKind::Plain) {
    ui::DDX_Text(exchange, id, value);
  } else {
    sheda::DDX_OVRA_CustomText(exchange, id, value);
  }
  // This only warns about a value out of range; the clamping is left to LeaveField.
  ShowNumberRangeWarning(*this, value, bounds, kind == FieldKind::Length);
}

void SymbolDialogPage::ExchangeColor(ui::DataExchange& exchange, morrow::QwColorButton& button,
                                     com::ComPtr<IColor>& color) {
  if (!exchange.SaveAndValidate()) {
    button.put_Color(color.Get());
    return;
  }
  // The held colour is let go before the button is asked for its own.
  color.Reset();
  button.get_Color(color.ReleaseAndGetAddressOf());
}

// Lets the user pick a symbol in the symbol selector, starting from `current`, which may be null.
// Returns true only when `chosen` has received the requested interface, and the caller then owns
// that reference. A cancelled dialog, a selector that cannot be created or a picked symbol without
// the interface all give false.
bool SymbolDialogPage::ChooseSubSymbol(IUnknown* current, REFIID subInterface, void** chosen) {
  com::ComPtr<IUnknown> selector;
  com::ComPtr<SymbolSelecting> selecting;
  if (FAILED(CreateRunning(kSymbolSelectorClsid, &selector)) ||
      FAILED(com::QueryTo(selector.Get(), &selecting)) || !selecting)
    return false;
  com::ComPtr<ISymbol> symbol;
  if (current) com::QueryTo(current, &symbol);
  VARIANT_BOOL added = VARIANT_FALSE;
  // An object that is not an ISymbol is passed on as null, just like a missing one.
  selecting->AddSymbol(symbol.Get(), &added);
  if (added == VARIANT_FALSE) return false;
  VARIANT_BOOL wasChosen = VARIANT_FALSE;
  selecting->SelectSymbol(static_cast<OLE_HANDLE>(ParentWindow()), &wasChosen);
  if (wasChosen == VARIANT_FALSE) return false;
  com::ComPtr<ISymbol> picked;
  selecting->get_Symbol(0, picked.ReleaseAndGetAddressOf());
  return picked && SUCCEEDED(picked->QueryInterface(subInterface, chosen)) && *chosen;
}

}  // namespace symbology
