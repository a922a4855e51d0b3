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

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "com/Guid.h"

namespace survey {
namespace detail {

template <std::size_t N>
struct ClassWord {
  char text[N]{};
  constexpr ClassWord(const char (&word)[N]) { std::copy_n(word, N, text); }
  constexpr std::string_view View() const { return {text, N - 1}; }
};

// The registry text form of a class identifier, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
constexpr std::array<char, 38> ClassIdText(const GUID& id) {
  std::array<char, 38> text{};
  std::size_t at = 0;
  auto hex = [&](unsigned long long value, int digits) {
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
      text[at++] = "0123456789ABCDEF"[(value >> shift) & 0xF];
  };
  text[at++] = '{';
  hex(id.Data1, 8);
  text[at++] = '-';
  hex(id.Data2, 4);
  text[at++] = '-';
  hex(id.Data3, 4);
  text[at++] = '-';
  for (std::size_t i = 0; i < 8; ++i) {
    if (i == 2) text[at++] = '-';
    hex(id.Data4[i], 2);
  }
  text[at] = '}';
  return text;
}

// @W stands for the class word, @C for the class identifier, @P for the Programmable key (or
// nothing).
inline constexpr std::string_view kSurveyClassScriptForm = R"(
HKCR
{
  ovraSurveyExt.@W.1 = s 'ovraSurveyExt.@W'
  {
    CLSID = s '@C'
  }
  ovraSurveyExt.@W = s 'ovraSurveyExt.@W'
  {
    CLSID = s '@C'
    CurVer = s 'ovraSurveyExt.@W.1'
  }
  NoRemove CLSID
  {
    ForceRemove @C = s 'ovraSurveyExt.@W'
    {
      ProgID = s 'ovraSurveyExt.@W.1'
      VersionIndependentProgID = s 'ovraSurveyExt.@W'
      @P
      InprocServer32 = s '%MODULE%'
      {
        val ThreadingModel = s 'Apartment'
      }
      TypeLib = s '{B7BD1FF7-F9B2-11D3-BBDF-204C4F4F5020}'
    }
  }
}
)";

constexpr std::size_t CountMarks(char mark) {
  std::size_t count = 0;
  for (std::size_t i = 0; i + 1 < kSurveyClassScriptForm.size(); ++i)
    if (kSurveyClassScriptForm[i] == '@' && kSurveyClassScriptForm[i + 1] == mark) ++count;
  return count;
}

template <ClassWord Word, GUID Clsid, bool Programmable>
constexpr auto MakeSurveyClassScript() {
  constexpr std::array<char, 38> clsid = ClassIdText(Clsid);
  constexpr std::string_view programmable = Programmable ? "Programmable" : "";
  constexpr std::string_view form = kSurveyClassScriptForm;
  // Each two-character mark gives way to its text.
  constexpr std::size_t size =
      form.size() - 2 * (CountMarks('W') + CountMarks('C') + CountMarks('P')) +
      CountMarks('W') * Word.View().size() + CountMarks('C') * clsid.size() +
      CountMarks('P') * programmable.size() + 1;
  std::array<char, size> script{};
  auto out = script.begin();
  for (std::size_t i = 0; i < form.size(); ++i) {
    const char next = i + 1 < form.size() ? form[i + 1] : '\0';
    if (form[i] == '@' && next == 'W') {
      out = std::copy(Word.View().begin(), Word.View().end(), out);
      ++i;
    } else if (form[i] == '@' && next == 'C') {
      out = std::copy(clsid.begin(), clsid.end(), out);
      ++i;
    } else if (form[i] == '@' && next == 'P') {
      out = std::copy(programmable.begin(), programmable.end(), out);
      ++i;
    } else {
      *out++ = form[i];
    }
  }
  return script;
}

}  // namespace detail

template <detail::ClassWord Word, GUID Clsid, bool Programmable = false>
inline constexpr auto kSurveyClassScript =
    detail::MakeSurveyClassScript<Word, Clsid, Programmable>();

}  // namespace survey
