/*
 * Presents a symbol page to its host as a COM property page, driven by a table of constants. The
 * constants give the class id, priority, dialog, symbol class and the function that makes the
 * dialog page. CreatePage makes that page and keeps a pointer to it, through which later unit
 * changes are passed on. The read-only flag is looked at only when the page is made.
 */
#include "symbology/pages/SymbolPropertyPage.h"

#include "com/ComPtr.h"
#include "com/OutParam.h"
#include "display/ObjectInterfaces.h"
#include "display/RgbColor.h"
#include "display/SimpleSymbols.h"
#include "modulestartup/ModuleApp.h"
#include "symbology/framework/RunningObject.h"
#include "ui/ModuleState.h"

namespace symbology {
namespace {

constexpr char kPagesHelpFile[] = "ovra_csDisplayUI";

// The new symbol takes what it shares with `given`: the object itself, its line and its colour.
void TransferProperties(IUnknown* given, IUnknown* created) {
  com::ComPtr<PropertyTransfer> from;
  com::ComPtr<PropertyTransfer> to;
  if (FAILED(com::QueryTo(given, &from)) || FAILED(com::QueryTo(created, &to))) return;
  // The given object itself is offered first, and after it the more specific values.
  to->ApplyValue(com::Variant(given), 0);
  for (const CLSID& sampleClass :
       {display::SimpleLineSymbolClass::kClsid, display::RgbColor::kClsid}) {
    // The sample tells the given symbol what kind of value is wanted, here a line symbol and then
    // a colour. What it returns is applied to the new symbol.
    com::ComPtr<IUnknown> sample;
    CreateRunning(sampleClass, &sample);
    com::Variant value;
    from->TransferValue(sample.Get(), &value);
    to->ApplyValue(value, 0);
  }
}

}  // namespace

SymbolPropertyPage::SymbolPropertyPage(const PageConstants& constants)
    : PropertyPageForwarding(TheModuleApp().ResourceInstance(), constants.dialogId, kPagesHelpFile),
      constants_(constants) {}

HRESULT SymbolPropertyPage::GetClassID(CLSID* clsid) {
  return com::Out(clsid, constants_.clsid);
}

HRESULT SymbolPropertyPage::get_Priority(LONG* priority) {
  return com::Out(priority, static_cast<LONG>(constants_.priority));
}

HRESULT SymbolPropertyPage::Applies(const com::Variant& objects, VARIANT_BOOL* applies) {
  return PageApplies(constants_, objects, applies);
}

HRESULT SymbolPropertyPage::CreateDefaultObject(const com::Variant& object, com::Variant* result) {
  if (!result) return E_POINTER;
  com::ComPtr<IUnknown> created;
  // Cleared before the creation, so a failure leaves the caller with an empty result and not an
  // old object.
  result->Clear();
  if (HRESULT hr = CreateRunning(constants_.symbolClass, &created); FAILED(hr)) return hr;
  *result = com::Variant(created.Get());
  // Without a given object the new symbol keeps the defaults of its class.
  if (object.punkVal) TransferProperties(object.punkVal.Get(), created.Get());
  return S_OK;
}

HRESULT SymbolPropertyPage::put_Units(LONG units) {
  // Stored even when no dialog page exists yet, so get_Units gives back the last value set.
  units_ = units;
  if (dialogPage_) {
    ui::ModuleStateScope moduleState(TheModuleApp().State());
    dialogPage_->ChangeUnits(units);
  }
  return S_OK;
}

HRESULT SymbolPropertyPage::get_Units(LONG* units) {
  return com::Out(units, units_);
}

HRESULT SymbolPropertyPage::put_ReadOnly(VARIANT_BOOL readOnly) {
  // Has no effect on a dialog page that already exists, because CreatePage passes the flag to the
  // page's maker.
  readOnly_ = readOnly;
  return S_OK;
}

HRESULT SymbolPropertyPage::get_ReadOnly(VARIANT_BOOL* readOnly) {
  return com::Out(readOnly, readOnly_);
}

morrow::CComPropertyPage* SymbolPropertyPage::CreatePage() {
  ui::ModuleStateScope moduleState(TheModuleApp().State());
  // A page whose constants do not hand the flag on is made as editable, whatever the host has set.
  const bool readOnly = constants_.handsOnReadOnly && readOnly_ != VARIANT_FALSE;
  dialogPage_ = constants_.makeDialogPage(readOnly);
  return dialogPage_;
}

}  // namespace symbology
