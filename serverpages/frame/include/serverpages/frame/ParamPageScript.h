// The registration script of a capability page class, made at compile time from its class
// identifier and its word ("KmlParamPage"): the ProgIDs "ovraCatalogUI.<word>.1" and
// "ovraCatalogUI.<word>" (with CurVer), and the class key with both, the server module,
// apartment threading and the capability pages' category. Unregistering removes all three keys.
#pragma once

#include "com/ClassScript.h"
#include "serverpages/frame/ServerExtensionPage.h"

namespace serverpages {

// @1 stands for the class word, @2 for the category's identifier.
inline constexpr com::ScriptText kParamPageScriptForm = R"(
HKCR
{
  ForceRemove 'ovraCatalogUI.@1.1' = s 'C@1 Object'
  {
    CLSID = s '@C'
  }
  ForceRemove 'ovraCatalogUI.@1' = s 'C@1 Object'
  {
    CLSID = s '@C'
    CurVer = s 'ovraCatalogUI.@1.1'
  }
  NoRemove CLSID
  {
    ForceRemove @C = s 'C@1 Object'
    {
      ProgID = s 'ovraCatalogUI.@1.1'
      VersionIndependentProgID = s 'ovraCatalogUI.@1'
      InprocServer32 = s '%MODULE%'
      {
        val ThreadingModel = s 'Apartment'
      }
      'Implemented Categories'
      {
        @2
      }
    }
  }
}
)";

template <GUID Clsid, com::ScriptText Word>
inline constexpr auto kParamPageScript =
    com::kClassScript<kParamPageScriptForm, Clsid, Word,
                      com::kGuidScriptText<kCatidServerExtensionPages>>;

}  // namespace serverpages
