// The string service of Start::Program().g_oResource, reached by member name as every caller
// reaches it: whichever class serves (the outside ResourceStrings or the program's own Resource), a
// service without the members fails as a late-bound call does (error 438; 91 without one).
#pragma once

#include <string>
#include <vector>

#include "foundation/IStringService.h"

namespace designer {

com::ComPtr<IStringService> StringService();

// The service's GetResString and ResolveResString.
std::string GetResString(LONG id);
std::string ResolveResString(LONG id, const std::vector<com::Variant>& replacements);
// The service's RemoveSpecialCharacters of a caption, a trailing ellipsis removed too.
std::string RemoveSpecialCharacters(const std::string& caption);

}  // namespace designer
