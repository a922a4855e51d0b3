// Out parameters of the platform's interface operations, one rule for all: a
// null out parameter is the caller's mistake and answers E_POINTER alone (no
// error information, nothing changed); otherwise every interface out
// parameter is set to null first, so a later failure hands out nothing.
#pragma once

#include <type_traits>
#include <utility>

#include "com/ComError.h"
#include "com/ComPtr.h"
#include "com/HResult.h"

namespace com {

// S_OK when every out parameter is given (interface ones now null), else E_POINTER:
//   if (HRESULT hr = com::CheckOut(x, y); FAILED(hr)) return hr;
template <class... T>
[[nodiscard]] HRESULT CheckOut(T*... outs) noexcept {
  if ((!outs || ...)) return E_POINTER;
  (
      [](auto* out) {
        if constexpr (std::is_pointer_v<std::remove_reference_t<decltype(*out)>>) *out = nullptr;
      }(outs),
      ...);
  return S_OK;
}

// CheckOut for a ComCall body.
template <class... T>
void RequireOut(T*... outs) {
  if (FAILED(CheckOut(outs...))) throw MissingOutParameter{};
}

// Stores `value` in `*out`.
template <class T, class V>
requires std::is_assignable_v<T&, V&&>
[[nodiscard]] HRESULT Out(T* out, V&& value) {
  if (!out) return E_POINTER;
  *out = std::forward<V>(value);
  return S_OK;
}

// Hands out `object` (null allowed) with a reference of the caller's.
template <class I, class T>
[[nodiscard]] HRESULT Out(I** out, const ComPtr<T>& object) noexcept {
  if (HRESULT hr = CheckOut(out); FAILED(hr)) return hr;
  if (object) {
    *out = object.Get();
    (*out)->AddRef();
  }
  return S_OK;
}

}  // namespace com
