// ServerParamPage: the COM page of one capability of a map server, shared by the KML and WMS
// pages: IPropertyPage over dialog 102 of the server's resources (page information from its
// strings 103 to 105), IServerExtensionPage and IProvideClassInfo.
//
// Show fills the dialog from the property set before showing it (once per dialog and put, so
// that hiding and showing the page keeps what the user typed); Apply writes the dialog into
// the set without changing the page's modified state. Getting the set applies first.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "com/TypeLibrary.h"
#include "serverpages/frame/ServerExtensionPage.h"
#include "serverpages/frame/ServerPageDialog.h"
#include "serverpages/frame/ServerPageModule.h"
#include "ui/TemplatePropertyPage.h"

namespace serverpages {

inline constexpr win::UINT kTextPageTitle = 103;
inline constexpr win::UINT kTextPageHelpFile = 104;
inline constexpr win::UINT kTextPageDocString = 105;

class ServerParamPage : public ui::TemplatePropertyPage<IServerExtensionPage, IProvideClassInfo> {
 public:
  using MakeDialog = std::function<std::unique_ptr<ServerPageDialog>(win::HMODULE resources)>;

  // `clsid` is the page class's, whose type information IProvideClassInfo gives.
  ServerParamPage(const ServerPageModule& module, REFCLSID clsid, std::string extensionTypeName,
                  MakeDialog makeDialog);

  // IPropertyPage.
  // E_UNEXPECTED without a dialog.
  HRESULT Show(UINT command) override;
  // S_FALSE without a dialog; S_OK and nothing written without a set.
  HRESULT Apply() override;

  // IServerExtensionPage.
  HRESULT ServerTypeName(com::Bstr* name) override;
  HRESULT ExtensionTypeName(com::Bstr* name) override;
  HRESULT ExtensionProperties(IPropertySet** properties) override;
  HRESULT SetExtensionProperties(IPropertySet* properties) override;
  HRESULT ConfigurationObject(IUnknown** object) override;
  HRESULT SetConfigurationObject(IUnknown* object) override;

  // IProvideClassInfo.
  HRESULT GetClassInfo(ITypeInfo** info) override;

 private:
  ServerPageDialog* Dialog() const;

  CLSID clsid_;
  com::Bstr serverTypeName_;
  com::Bstr extensionTypeName_;
  com::ComPtr<IPropertySet> properties_;
  uint64_t puts_ = 0;  // puts of the set so far: a dialog fills again after a new one
  com::ComPtr<IUnknown> configuration_;
};

}  // namespace serverpages
