/*
 * Registers and unregisters a page server's application identifier by running one script both
 * ways, with %APPID% replaced by the caller's name.
 */
#include "com/Registrar.h"
#include "serverpages/frame/ServerEntryPoints.h"

namespace serverpages {
namespace {

// NoRemove keeps the AppID key itself on unregistering, since other servers have entries under it.
constexpr const char* kServerAppIdScript = R"(
HKCR
{
  NoRemove AppID
  {
    '%APPID%' = s '%APPID%'
    '%APPID%.DLL'
    {
      val AppID = s '%APPID%'
    }
  }
}
)";

}  // namespace

HRESULT RegisterServerAppId(const char* appId) {
  return com::RegisterScript(kServerAppIdScript, {{"APPID", appId}});
}

HRESULT UnregisterServerAppId(const char* appId) {
  return com::UnregisterScript(kServerAppIdScript, {{"APPID", appId}});
}

}  // namespace serverpages
