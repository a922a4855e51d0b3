// The copy every survey data interface ends with: values are got from the source and put into the
// target one by one, in a fixed order, and the first failing get or put ends the copy with its
// result; what was copied before stays.
#pragma once

#include <utility>

#include "com/HResult.h"

namespace survey {

// A value of interface I: its get and its put.
template <class I, class T, class P>
using ValueAccess = std::pair<HRESULT (I::*)(T*), HRESULT (I::*)(P)>;

// In line, so that each get and put is called as the interface's own: an import copies every
// value of every object it merges.
template <class I, class T, class P>
[[gnu::always_inline]] inline HRESULT CopyValue(I* from, I* to, ValueAccess<I, T, P> access) {
  T value{};
  if (HRESULT hr = (from->*access.first)(&value); FAILED(hr)) return hr;
  return (to->*access.second)(value);
}

// Copies the values in the order given; S_OK when all are copied.
template <class I, class... Values>
HRESULT CopyValues(I* from, I* to, Values... values) {
  HRESULT hr = S_OK;
  const bool copied = ((SUCCEEDED(hr = CopyValue(from, to, values))) && ...);
  return copied ? S_OK : hr;
}

}  // namespace survey
