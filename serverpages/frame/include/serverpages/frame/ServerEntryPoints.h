// The entry points, start-up and end of a capability page server of one page class:
// SERVERPAGES_SERVER(ModuleFunction, PageClass, "Globara") once in the server, where
// ModuleFunction gives the server's ServerPageModule. Registration also writes the server's
// application identifier: HKCR\AppID\<name> and HKCR\AppID\<name>.DLL with the value AppID.
#pragma once

#include <vector>

#include "com/ClassDeclaration.h"
#include "com/Server.h"

namespace serverpages {

HRESULT RegisterServerAppId(const char* appId);
HRESULT UnregisterServerAppId(const char* appId);

}  // namespace serverpages

#define SERVERPAGES_SERVER(ModuleFunction, PageClass, appId)                       \
  namespace {                                                                      \
  const char kServerPagesModuleAnchor = 0;                                         \
  void StartUpServerPages() {                                                      \
    ModuleFunction().Attach(::com::ModulePathOf(&kServerPagesModuleAnchor));       \
  }                                                                                \
  void ShutDownServerPages() {                                                     \
    ModuleFunction().Detach();                                                     \
  }                                                                                \
  std::vector<::com::ClassInfo> ServerPagesClasses() {                             \
    return {::com::ClassInfoOf<PageClass>()};                                      \
  }                                                                                \
  HRESULT RegisterServerPagesAppId() {                                             \
    return ::serverpages::RegisterServerAppId(appId);                              \
  }                                                                                \
  HRESULT UnregisterServerPagesAppId() {                                           \
    return ::serverpages::UnregisterServerAppId(appId);                            \
  }                                                                                \
  }                                                                                \
  COM_SERVER_START_UP_AND_SHUT_DOWN(StartUpServerPages, ShutDownServerPages)       \
  COM_SERVER_ENTRY_POINTS_WITH_STEPS(ServerPagesClasses, RegisterServerPagesAppId, \
                                     UnregisterServerPagesAppId)
