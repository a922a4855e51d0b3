// Profile: one integer per user and name, kept in the registry under
// HKEY_CURRENT_USER\Software\Ovra\Profile\<section> as a REG_DWORD, so that it outlives the
// process (the editors keep their units choice there).
#pragma once

#include <cstdint>
#include <string>

namespace morrow {

// The integer, or `defaultValue` when the section, the key or a 4-byte value is missing.
int32_t QwGetProfileInt(const std::string& section, const std::string& key, int32_t defaultValue);
// Writes the integer, creating the section; false when the registry refuses.
bool QwWriteProfileInt(const std::string& section, const std::string& key, int32_t value);

}  // namespace morrow
