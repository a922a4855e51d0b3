// The registration script of a survey data class of Calcora, made at compile time from the class
// word and the class identifier:
//   static constexpr const char* kRegistryScript =
//       survey::kSurveyClassScript<"PolarMeas", CLSID_PolarMeasurement>.data();
// It writes the versioned ProgID "ovraSurveyExt.<word>.1" and the version-independent
// "ovraSurveyExt.<word>" (with CurVer), both naming the class, and the class key with both
// ProgIDs, the server module, apartment threading and the classes' type library; a class made
// with `Programmable` true also gets the Programmable key. Unregistering removes the ProgID keys
// and the class key.
#pragma once

#include "survey/common/ClassScript.h"

namespace survey {

// @1 stands for the class word, @2 for the Programmable key (or nothing).
inline constexpr ScriptText kSurveyClassScriptForm = R"(
HKCR
{
  ovraSurveyExt.@1.1 = s 'ovraSurveyExt.@1'
  {
    CLSID = s '@C'
  }
  ovraSurveyExt.@1 = s 'ovraSurveyExt.@1'
  {
    CLSID = s '@C'
    CurVer = s 'ovraSurveyExt.@1.1'
  }
  NoRemove CLSID
  {
    ForceRemove @C = s 'ovraSurveyExt.@1'
    {
      ProgID = s 'ovraSurveyExt.@1.1'
      VersionIndependentProgID = s 'ovraSurveyExt.@1'
      @2
      InprocServer32 = s '%MODULE%'
      {
        val ThreadingModel = s 'Apartment'
      }
      TypeLib = s '{B7BD1FF7-F9B2-11D3-BBDF-204C4F4F5020}'
    }
  }
}
)";

template <ScriptText Word, GUID Clsid, bool Programmable = false>
inline constexpr auto kSurveyClassScript = [] {
  if constexpr (Programmable)
    return kClassScript<kSurveyClassScriptForm, Clsid, Word, kProgrammableKey>;
  else
    return kClassScript<kSurveyClassScriptForm, Clsid, Word, kNoProgrammableKey>;
}();

}  // namespace survey
