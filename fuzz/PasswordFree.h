// The invariant of masking and dropping passwords: no password entry keeps its value, in the
// text or in a connection text nested in one of its values.
#pragma once

#include <cstdlib>
#include <string>

#include "datasource/ConnectionText.h"
#include "gdb/DataSource.h"
#include "win/Text.h"

namespace fuzz {

inline bool IsPasswordName(const std::string& key) {
  const std::string lower = win::ToLower(key);
  return lower == "pwd" || lower.ends_with("password");
}

// Whether `text` and the texts nested in its values hold a password entry, whole or not; with
// `mask`, one whose value is not the mask.
inline bool HoldsPassword(const std::string& text, const char* mask, int depth = 0) {
  if (depth > 16) return false;
  for (const auto& [number, key, value, whole] : gdb::PlacedPieces(text)) {
    if (IsPasswordName(key) && (!mask || value != mask)) return true;
    if (value.find('=') != std::string::npos && HoldsPassword(value, mask, depth + 1)) return true;
  }
  return false;
}

inline void RequirePasswordFree(const std::string& text) {
  if (HoldsPassword(gdb::ConnectionTextWithPasswordMasked(text), "********") ||
      HoldsPassword(gdb::ConnectionTextWithoutPassword(text), nullptr))
    std::abort();
}

}  // namespace fuzz
