// A property set kept in a small text file: one "key=value" a line, in the set's order; lines
// that are empty or start with '#' are comments. Values are texts, with "\n", "\r" and "\\"
// escapes for line breaks and backslashes; spaces around the key are not part of it.
#pragma once

#include <string>

#include "com/ComPtr.h"
#include "com/PropertySet.h"

namespace pagehost {

// Throws HostFailure for a missing file or a line without '='.
com::ComPtr<IPropertySet> ReadPropertySetFile(const std::string& path);
// Writes the set's values as texts: the lines of a key the file holds take its value in place,
// new keys follow in the set's order, comments stay. The file is replaced
// whole, so a failed write leaves it as it was; throws HostFailure then.
void WritePropertySetFile(const std::string& path, IPropertySet* set);

}  // namespace pagehost
