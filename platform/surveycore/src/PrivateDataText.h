// How the generic data objects and sets keep a text apart from a variant: its length followed by
// its characters, in one pooled block of their size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>

#include "com/ObjectPool.h"
#include "com/Variant.h"

namespace surveycore {

// Whether the variant is a string and nothing more, so that its characters say all of it.
inline bool PrivateValueIsPlainText(const com::Variant& value) {
  return value.vt == VT_BSTR && !value.bstrVal.IsNull() && !value.punkVal && !value.parray &&
         value.decVal == DECIMAL{} && value.ullVal == 0 &&
         value.bstrVal.str().size() <= std::numeric_limits<uint32_t>::max();
}

inline std::byte* StorePrivateText(std::string_view text) {
  const auto length = static_cast<uint32_t>(text.size());
  auto* stored = static_cast<std::byte*>(com::PoolAllocate(sizeof length + length));
  if (!stored) throw std::bad_alloc();
  std::memcpy(stored, &length, sizeof length);
  std::memcpy(stored + sizeof length, text.data(), length);
  return stored;
}

inline std::string_view StoredPrivateText(const std::byte* stored) {
  uint32_t length = 0;
  std::memcpy(&length, stored, sizeof length);
  return {reinterpret_cast<const char*>(stored + sizeof length), length};
}

inline void FreePrivateText(std::byte* stored) {
  com::PoolFree(stored, sizeof(uint32_t) + StoredPrivateText(stored).size());
}

}  // namespace surveycore
