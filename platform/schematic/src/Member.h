// The frame of every interface operation of the model: injected failures
// first, then the body, with exceptions turned into HRESULT and error information.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "com/ComError.h"
#include "com/FailureInjection.h"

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

// Out-parameter checks shared by the members.
template <class T>
void CheckOut(T* out) {
  if (!out) throw com::ComError(E_POINTER, "A result pointer is missing.", "Schematic");
}

}  // namespace schematic

namespace schematic {

inline void PutText(com::Bstr* out, const std::string& text) {
  CheckOut(out);
  *out = text;
}

inline void PutBool(VARIANT_BOOL* out, bool value) {
  CheckOut(out);
  *out = value ? VARIANT_TRUE : VARIANT_FALSE;
}

// Hands out `object` as interface I (null allowed: S_FALSE).
template <class I, class T>
HRESULT PutObject(I** out, const com::ComPtr<T>& object) {
  CheckOut(out);
  *out = nullptr;
  if (!object) return S_FALSE;
  *out = static_cast<I*>(object.Get());
  (*out)->AddRef();
  return S_OK;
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
