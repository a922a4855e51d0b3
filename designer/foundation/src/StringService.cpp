/*
 * Gives C++ callers plain strings from the program's resource object. Each text function fetches
 * the service, calls it and turns a failed result into an exception.
 */
#include "foundation/StringService.h"

#include "com/ComError.h"
#include "com/QueryMember.h"
#include "foundation/Start.h"

namespace designer {

// Queried on each call, so a replaced g_oResource takes effect at once.
com::ComPtr<IStringService> StringService() {
  return com::QueryMember<IStringService>(Start::Program().g_oResource.Get());
}

std::string GetResString(LONG id) {
  com::Bstr text;
  com::ThrowIfFailed(StringService()->GetResString(id, &text));
  return text.str();
}

std::string ResolveResString(LONG id, const std::vector<com::Variant>& replacements) {
  com::Bstr text;
  com::ThrowIfFailed(StringService()->ResolveResString(id, replacements, &text));
  return text.str();
}

std::string RemoveSpecialCharacters(const std::string& caption) {
  com::Bstr plain;
  com::ThrowIfFailed(
      StringService()->RemoveSpecialCharacters(com::Bstr(caption), VARIANT_FALSE, &plain));
  return plain.str();
}

}  // namespace designer
