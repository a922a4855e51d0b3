// The frame of every interface operation of the model: injected failures
// first, then the body, with exceptions turned into HRESULT and error information.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "com/ComError.h"
#include "com/FailureInjection.h"
#include "com/OutParam.h"

namespace schematic {

// Throws a refusal with the model's source text.
[[noreturn]] void Refuse(HRESULT hr, const std::string& description);

template <class Body>
HRESULT Member(const char* member, Body&& body) noexcept {
  return com::ComCall([&]() -> HRESULT {
    com::ThrowIfInjected(member);
    if constexpr (std::is_same_v<decltype(body()), HRESULT>) {
      return body();
    } else {
      body();
      return S_OK;
    }
  });
}

}  // namespace schematic

namespace schematic {

// Out parameters of the members, by the platform's rule (com/OutParam.h).
inline void PutText(com::Bstr* out, const std::string& text) {
  com::RequireOut(out);
  *out = text;
}

inline void PutBool(VARIANT_BOOL* out, bool value) {
  com::RequireOut(out);
  *out = value ? VARIANT_TRUE : VARIANT_FALSE;
}

// Hands out `object` as interface I (null allowed: S_FALSE).
template <class I, class T>
HRESULT PutObject(I** out, const com::ComPtr<T>& object) {
  com::RequireOut(out);
  com::ThrowIfFailed(com::Out(out, object));
  return object ? S_OK : S_FALSE;
}

template <class I, class T>
HRESULT PutObject(I** out, T* object) {
  return PutObject(out, com::ComPtr<T>(object));
}

// Refuses an empty name.
inline void CheckName(const com::Bstr& name) {
  if (name.IsEmpty()) Refuse(E_INVALIDARG, "A name may not be empty.");
}

}  // namespace schematic
