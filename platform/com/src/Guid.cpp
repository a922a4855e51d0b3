/*
 * Converts GUIDs from and to text, reporting text that does not parse as an empty optional.
 */
#include "com/Guid.h"

#include <cstdio>

namespace com {

std::optional<GUID> ParseGuid(std::string_view text) {
  GUID g;
  if (!detail::ParseGuid(text, g)) return std::nullopt;
  return g;
}

std::string GuidToString(const GUID& g) {
  // 38 characters and the terminator: 32 hex digits, 4 hyphens and 2 braces.
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1],
                g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return text;
}

}  // namespace com
