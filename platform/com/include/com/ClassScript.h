// Registration scripts of a server's classes, made at compile time from a script form, the class
// identifier and the class's words, so that the identifier is written once:
//
//   inline constexpr com::ScriptText kForm = R"( ... @1 ... @C ... )";
//   static constexpr const char* kRegistryScript = com::kClassScript<kForm, kClsid,
//   "Thing">.data();
//
// In the form, "@C" stands for the class identifier's registry text and "@1" to "@9" for the
// words given after it, in order; kGuidScriptText<kId> makes another identifier such a word.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "com/Guid.h"

namespace com {

// Text usable as a template argument.
template <std::size_t N>
struct ScriptText {
  char text[N]{};
  constexpr ScriptText(const char (&value)[N]) { std::copy_n(value, N, text); }
  constexpr std::string_view View() const { return {text, N - 1}; }
};

// An identifier's registry text as a word of a script.
template <const GUID& kId>
inline constexpr ScriptText<39> kGuidScriptText{kGuidText<kId>.text};

namespace detail {

// Whether "@<mark>" is a mark, and what stands for it (a word may be empty).
template <ScriptText... Words>
constexpr bool ScriptReplacement(char mark, std::string_view clsid, std::string_view* replacement) {
  if (mark == 'C') {
    *replacement = clsid;
    return true;
  }
  constexpr std::array<std::string_view, sizeof...(Words)> words{Words.View()...};
  const int word = mark - '1';
  if (word < 0 || word >= static_cast<int>(words.size())) return false;
  *replacement = words[word];
  return true;
}

// Walks the form, handing every piece of output to `emit`.
template <ScriptText Form, GUID Clsid, ScriptText... Words, class Emit>
constexpr void ExpandScript(Emit emit) {
  constexpr std::string_view form = Form.View();
  const GuidText clsidText = GuidTextOf(Clsid);
  const std::string_view clsid(clsidText.text, 38);
  for (std::size_t i = 0; i < form.size(); ++i) {
    std::string_view replacement;
    if (form[i] == '@' && i + 1 < form.size() &&
        ScriptReplacement<Words...>(form[i + 1], clsid, &replacement)) {
      emit(replacement);
      ++i;
      continue;
    }
    emit(form.substr(i, 1));
  }
}

template <ScriptText Form, GUID Clsid, ScriptText... Words>
constexpr std::size_t ExpandedScriptSize() {
  std::size_t size = 0;
  ExpandScript<Form, Clsid, Words...>([&](std::string_view piece) { size += piece.size(); });
  return size;
}

template <ScriptText Form, GUID Clsid, ScriptText... Words>
constexpr auto MakeClassScript() {
  std::array<char, ExpandedScriptSize<Form, Clsid, Words...>() + 1> script{};
  auto out = script.begin();
  ExpandScript<Form, Clsid, Words...>(
      [&](std::string_view piece) { out = std::copy(piece.begin(), piece.end(), out); });
  return script;
}

}  // namespace detail

// The script as a NUL-terminated character array.
template <ScriptText Form, GUID Clsid, ScriptText... Words>
inline constexpr auto kClassScript = detail::MakeClassScript<Form, Clsid, Words...>();

}  // namespace com
