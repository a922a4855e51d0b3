// Registration scripts of the survey servers' classes, made at compile time from a server's
// script form, the class identifier and the class's words:
//
//   inline constexpr survey::ScriptText kForm = R"( ... @1 ... @C ... )";
//   static constexpr const char* kRegistryScript =
//       survey::kClassScript<kForm, CLSID_Thing, "Thing">.data();
//
// In the form, "@C" stands for the class identifier's registry text and "@1" to "@9" for the
// words given after it, in order.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "com/Guid.h"

namespace survey {

// Text usable as a template argument.
template <std::size_t N>
struct ScriptText {
  char text[N]{};
  constexpr ScriptText(const char (&value)[N]) { std::copy_n(value, N, text); }
  constexpr std::string_view View() const { return {text, N - 1}; }
};

namespace detail {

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

// Whether "@<mark>" is a mark, and what stands for it (a word may be empty).
template <GUID Clsid, ScriptText... Words>
constexpr bool Replacement(char mark, const std::array<char, 38>& clsid,
                           std::string_view* replacement) {
  if (mark == 'C') {
    *replacement = {clsid.data(), clsid.size()};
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
constexpr void Expand(const std::array<char, 38>& clsid, Emit emit) {
  constexpr std::string_view form = Form.View();
  for (std::size_t i = 0; i < form.size(); ++i) {
    std::string_view replacement;
    if (form[i] == '@' && i + 1 < form.size() &&
        Replacement<Clsid, Words...>(form[i + 1], clsid, &replacement)) {
      emit(replacement);
      ++i;
      continue;
    }
    emit(form.substr(i, 1));
  }
}

template <ScriptText Form, GUID Clsid, ScriptText... Words>
constexpr std::size_t ExpandedSize() {
  std::size_t size = 0;
  Expand<Form, Clsid, Words...>(ClassIdText(Clsid),
                                [&](std::string_view piece) { size += piece.size(); });
  return size;
}

template <ScriptText Form, GUID Clsid, ScriptText... Words>
constexpr auto MakeClassScript() {
  std::array<char, ExpandedSize<Form, Clsid, Words...>() + 1> script{};
  auto out = script.begin();
  Expand<Form, Clsid, Words...>(ClassIdText(Clsid), [&](std::string_view piece) {
    out = std::copy(piece.begin(), piece.end(), out);
  });
  return script;
}

}  // namespace detail

// The script as a NUL-terminated character array.
template <ScriptText Form, GUID Clsid, ScriptText... Words>
inline constexpr auto kClassScript = detail::MakeClassScript<Form, Clsid, Words...>();

// The word of a class key's empty Programmable subkey, and of its absence.
inline constexpr ScriptText kProgrammableKey = "Programmable";
inline constexpr ScriptText kNoProgrammableKey = "";

}  // namespace survey
