// The registration script of a class of the survey data exchange servers and converters, made
// at compile time from the class name and the class identifier. It writes the versioned ProgID
// "ovraSurveyDX.<name>.1" and the version-independent "ovraSurveyDX.<name>" (with CurVer), and
// the class key with both ProgIDs, the server module, apartment threading and the type library.
// Every key's default value is the version-independent ProgID; the version-independent key's
// takes `DefaultPrefix` before the name instead of "ovraSurveyDX.". A class made with
// `Programmable` true also gets the Programmable key; `ClassKeys` are more keys of the class key
// (a converter's category and files, kConverterClassKeys). The ProgID keys and the class key are
// replaced and removed whole; the CLSID key is never removed.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include "survey/common/ClassScript.h"

namespace survey {

// @1 stands for the class name, @2 for the prefix of the version-independent key's value, @3 for
// the Programmable key (or nothing), @4 for the class's own keys (or nothing).
inline constexpr ScriptText kSurveyDXClassScriptForm = R"(
HKCR
{
  ForceRemove ovraSurveyDX.@1.1 = s 'ovraSurveyDX.@1'
  {
    CLSID = s '@C'
  }
  ForceRemove ovraSurveyDX.@1 = s '@2@1'
  {
    CLSID = s '@C'
    CurVer = s 'ovraSurveyDX.@1.1'
  }
  NoRemove CLSID
  {
    ForceRemove @C = s 'ovraSurveyDX.@1'
    {
      ProgID = s 'ovraSurveyDX.@1.1'
      VersionIndependentProgID = s 'ovraSurveyDX.@1'
      @3
      @4
      InprocServer32 = s '%MODULE%'
      {
        val ThreadingModel = s 'Apartment'
      }
      TypeLib = s '{E0D8401F-26DC-11D6-926C-00508B48AE82}'
    }
  }
}
)";

template <ScriptText Name, GUID Clsid, ScriptText DefaultPrefix = "ovraSurveyDX.",
          bool Programmable = false, ScriptText ClassKeys = "">
inline constexpr auto kSurveyDXClassScript = [] {
  if constexpr (Programmable)
    return kClassScript<kSurveyDXClassScriptForm, Clsid, Name, DefaultPrefix, kProgrammableKey,
                        ClassKeys>;
  else
    return kClassScript<kSurveyDXClassScriptForm, Clsid, Name, DefaultPrefix, kNoProgrammableKey,
                        ClassKeys>;
}();

// The keys by which hosts find a field data converter: its category and, as OLE classes name
// their files, the extension and description of the files it reads (".raw, TDS raw field book"),
// and the other extensions the same files are written with (".rw5", ';' between several).
template <GUID Category, ScriptText Files, ScriptText OtherExtensions = "">
inline constexpr auto kConverterClassKeys = kClassScript<R"('Implemented Categories'
      {
        @C
      }
      DefaultExtension = s '@1'
      OtherExtensions = s '@2')",
                                                         Category, Files, OtherExtensions>;

// A script text made at compile time (kClassScript's) as a word of another script.
template <std::size_t N>
constexpr ScriptText<N> ScriptTextOf(const std::array<char, N>& made) {
  char text[N]{};
  std::copy_n(made.begin(), N, text);
  return ScriptText<N>(text);
}

// What a class declares beside itself (com::ClassInfoOf reads it):
//   class CPointDataSet : public ..., public SurveyDXClass<"PointDataSet", CLSID_PointDataSet>
template <ScriptText Name, GUID Clsid, ScriptText DefaultPrefix = "ovraSurveyDX.",
          bool Programmable = false, ScriptText ClassKeys = "">
struct SurveyDXClass {
  static constexpr GUID kClsid = Clsid;
  static constexpr const char* kProgId = kClassScript<"ovraSurveyDX.@1.1", Clsid, Name>.data();
  static constexpr const char* kVersionIndependentProgId =
      kClassScript<"ovraSurveyDX.@1", Clsid, Name>.data();
  static constexpr const char* kRegistryScript =
      kSurveyDXClassScript<Name, Clsid, DefaultPrefix, Programmable, ClassKeys>.data();
};

}  // namespace survey
