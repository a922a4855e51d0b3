/*
 * Connects the host's property set with the page's dialog. SetExtensionProperties keeps the set
 * and raises puts_, Show passes both to the dialog, which fills itself when the count is new, and
 * Apply writes the controls back. The set is held by reference, so those writes go into the host's
 * own object.
 */
#include "serverpages/frame/ServerParamPage.h"

#include "com/OutParam.h"

namespace serverpages {
namespace {

constexpr const char* kMapServerTypeName = "MapServer";
// The show commands whose low four bits are 0 hide the window.
constexpr UINT kShowCommandMask = 0xF;

}  // namespace

// The resource handle is taken here and copied into the dialog maker, so the page keeps the module
// that was current at construction. A satellite has to be attached before the page is made.
ServerParamPage::ServerParamPage(const ServerPageModule& module, REFCLSID clsid,
                                 std::string extensionTypeName, MakeDialog makeDialog)
    : TemplatePropertyPage(
          ui::PageDescription{module.Resources(), kParamPageDialog, kTextPageTitle,
                              kTextPageHelpFile, kTextPageDocString,
                              [resources = module.Resources(), makeDialog = std::move(makeDialog)] {
                                return std::unique_ptr<ui::DialogPage>(makeDialog(resources));
                              }}),
      clsid_(clsid),
      serverTypeName_(kMapServerTypeName),
      extensionTypeName_(std::move(extensionTypeName)) {}

// Null both when there is no dialog and when it is of another class; Show and Apply test for it.
ServerPageDialog* ServerParamPage::Dialog() const {
  return dynamic_cast<ServerPageDialog*>(Page());
}

HRESULT ServerParamPage::Show(UINT command) {
  ServerPageDialog* dialog = Dialog();
  if (!dialog) return E_UNEXPECTED;
  // Filling comes before the window is shown, and not at all when hiding: SW_HIDE is 0, and 0x10 &
  // 0xF is 0 too, while SW_SHOW, 5, passes.
  if ((command & kShowCommandMask) != 0 && properties_) dialog->FillOnce(*properties_, puts_);
  return core_.Show(command);
}

HRESULT ServerParamPage::Apply() {
  ServerPageDialog* dialog = Dialog();
  if (!dialog) return S_FALSE;
  if (properties_) dialog->WriteInto(*properties_);
  return S_OK;
}

HRESULT ServerParamPage::ServerTypeName(com::Bstr* name) {
  return com::Out(name, serverTypeName_);
}

HRESULT ServerParamPage::ExtensionTypeName(com::Bstr* name) {
  return com::Out(name, extensionTypeName_);
}

HRESULT ServerParamPage::ExtensionProperties(IPropertySet** properties) {
  if (HRESULT hr = com::CheckOut(properties); FAILED(hr)) return hr;
  if (!properties_) return E_FAIL;
  // The result is ignored on purpose of the return below: without a dialog Apply gives S_FALSE and
  // the set goes out as it stands.
  Apply();
  return com::Out(properties, properties_);
}

HRESULT ServerParamPage::SetExtensionProperties(IPropertySet* properties) {
  properties_ = properties;
  // Counts every call, even one with the same set again, so the next Show fills the dialog afresh
  // and replaces what was typed.
  ++puts_;
  return S_OK;
}

HRESULT ServerParamPage::ConfigurationObject(IUnknown** object) {
  if (HRESULT hr = com::CheckOut(object); FAILED(hr)) return hr;
  if (!configuration_) return E_FAIL;
  return com::Out(object, configuration_);
}

HRESULT ServerParamPage::SetConfigurationObject(IUnknown* object) {
  configuration_ = object;
  return S_OK;
}

HRESULT ServerParamPage::GetClassInfo(ITypeInfo** info) {
  return com::ClassTypeInfo(clsid_, info);
}

}  // namespace serverpages
